/*
 * Checks which graphic a screen point hits and how touches turn into handler calls, clicks,
 * toggles and scrolling. The raycast tests go through NameAt(), which lays out and then asks for
 * the topmost graphic. The pointer tests drive PointerDown, PointerMove and PointerUp by pointer
 * id; a touch that lands on the UI belongs to it until it lifts. Scene frames are run between
 * these calls where destruction, tint or inertia needs a step.
 */
#include "UiTestScene.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace engine::ui;

// Appends "name:event" for each pointer call, so a test can compare the exact order. The vector
// belongs to the test and has to be alive whenever pointer events are sent.
struct Recorder : engine::Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IPointerEnterHandler,
                  IPointerExitHandler {
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void OnPointerDown(const PointerEventData&) override { log->push_back(gameObject().name() + ":down"); }
    void OnPointerUp(const PointerEventData&) override { log->push_back(gameObject().name() + ":up"); }
    void OnPointerClick(const PointerEventData&) override { log->push_back(gameObject().name() + ":click"); }
    void OnPointerEnter(const PointerEventData&) override { log->push_back(gameObject().name() + ":enter"); }
    void OnPointerExit(const PointerEventData&) override { log->push_back(gameObject().name() + ":exit"); }
};

// Lays out first so that changes made since the last call count in the hit test. Returns "none"
// when nothing takes the point.
std::string NameAt(UiSystem& ui, glm::vec2 p) {
    ui.Layout();
    Graphic* g = ui.Raycast(p);
    return g ? g->gameObject().name() : "none";
}

TEST(UiRaycast, TopmostGraphicWinsAcrossSortingOrderHierarchyAndGroups) {
    uitest::UiScene s;
    Canvas* back = s.MakeCanvas("back", 0);
    Canvas* front = s.MakeCanvas("front", 5);
    s.MakeImage(&front->gameObject(), "frontPanel", {0, 0}, {100, 100});
    // Created later but on a lower canvas: it draws below.
    Image* under = s.MakeImage(&back->gameObject(), "under", {0, 0}, {300, 300});
    Image* sibling = s.MakeImage(&back->gameObject(), "sibling", {120, 0}, {100, 100});
    const glm::vec2 c{360, 640};

    // frontPanel covers x 310..410, under covers 210..510 and sibling 430..530. The centre is thus
    // shared by frontPanel and under, x 480 by sibling and under, and x 240 belongs to under
    // alone.
    EXPECT_EQ(NameAt(*s.ui, c), "frontPanel");
    EXPECT_EQ(NameAt(*s.ui, c + glm::vec2(120, 0)), "sibling") << "later sibling is on top";
    EXPECT_EQ(NameAt(*s.ui, c + glm::vec2(-120, 0)), "under");
    EXPECT_EQ(NameAt(*s.ui, c + glm::vec2(0, 400)), "none");

    auto* group = front->gameObject().AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(NameAt(*s.ui, c), "under") << "a non-blocking group lets touches through";
    group->blocksRaycasts = true;
    group->interactable = false;
    EXPECT_EQ(NameAt(*s.ui, c), "frontPanel") << "a non-interactable group still blocks";

    sibling->raycastTarget = false;
    EXPECT_EQ(NameAt(*s.ui, c + glm::vec2(120, 0)), "under");
    under->color.a = 0.0f; // invisible touch areas still take touches
    EXPECT_EQ(NameAt(*s.ui, c + glm::vec2(-120, 0)), "under");
    under->gameObject().SetActive(false);
    EXPECT_EQ(NameAt(*s.ui, c + glm::vec2(-120, 0)), "none");

    // A nested canvas sorts on its own order, not its parent's.
    under->gameObject().SetActive(true);
    Canvas* nested = s.MakeCanvas("nested", -10);
    nested->gameObject().SetParent(&front->gameObject(), false);
    s.MakeImage(&nested->gameObject(), "nestedPanel", {0, 0}, {50, 50});
    EXPECT_EQ(NameAt(*s.ui, c), "frontPanel");
    // Takes the panel out of hit testing so that the nested canvas has to compete with the back
    // canvas, not with its own parent.
    front->gameObject().Find("frontPanel")->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(NameAt(*s.ui, c), "under") << "order 0 is above the nested order -10";
    under->gameObject().SetActive(false);
    EXPECT_EQ(NameAt(*s.ui, c), "nestedPanel");
}

TEST(UiRaycast, ComponentsAddedOrRemovedAfterALayoutAreSeen) {
    uitest::UiScene s;
    Canvas* canvas = s.MakeCanvas();
    Image* img = s.MakeImage(&canvas->gameObject(), "box", {0, 0}, {100, 100});
    engine::GameObject& box = img->gameObject();
    EXPECT_EQ(NameAt(*s.ui, {360, 640}), "box");
    s.scene.Destroy(img);
    // No frame has run since Destroy, so the graphic has to drop out of hit testing before it is
    // actually freed.
    EXPECT_EQ(NameAt(*s.ui, {360, 640}), "none") << "a destroyed graphic no longer takes touches";
    // Runs a frame so that the old Image is gone before a new one is added to the same object.
    s.scene.Frame(1.0 / 60.0);
    box.AddComponent<Image>();
    EXPECT_EQ(NameAt(*s.ui, {360, 640}), "box");
    box.AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(NameAt(*s.ui, {360, 640}), "none");

    // The frame lays out before it frees destroyed objects; a hit test right after must not
    // see the freed graphic.
    s.MakeImage(&canvas->gameObject(), "doomed", {0, 0}, {50, 50});
    s.scene.Destroy(canvas->gameObject().Find("doomed"));
    s.scene.Frame(1.0 / 60.0);
    // Calls Raycast directly, because NameAt() would lay out again and hide a stale entry. The box
    // at the same point cannot answer either, since its group does not block raycasts.
    EXPECT_EQ(s.ui->Raycast({360, 640}), nullptr);
}

TEST(UiRaycast, MaskClipsTouchesAndDrawingOfChildren) {
    uitest::UiScene s;
    Canvas* canvas = s.MakeCanvas();
    Image* view = s.MakeImage(&canvas->gameObject(), "view", {0, 0}, {100, 100});
    view->gameObject().AddComponent<Mask>()->showMaskGraphic = false;
    s.MakeImage(&view->gameObject(), "big", {0, 0}, {400, 400});
    // The mask shows x 310..410 of a child spanning 160..560. The point at 400 is inside both; the
    // one at 510 is on the child but outside the mask.
    EXPECT_EQ(NameAt(*s.ui, {360 + 40, 640}), "big");
    EXPECT_EQ(NameAt(*s.ui, {360 + 150, 640}), "none") << "outside the mask";
    DrawList list;
    s.ui->BuildDrawList(list);
    ASSERT_EQ(list.count, 1u) << "the hidden mask graphic is not drawn";
    // The one command left is the child's, and its clip starts at the view's lower left corner:
    // 360 - 50 and 640 - 50.
    EXPECT_TRUE(list.commands[0].quad.clipped);
    EXPECT_TRUE(uitest::Near(list.commands[0].quad.clip.min, {310, 590}));
}

TEST(UiPointer, ClickReachesTheHandlerAboveTheLabelAndTouchIsCaptured) {
    uitest::UiScene s;
    Canvas* canvas = s.MakeCanvas();
    std::vector<std::string> log;
    Image* button = s.MakeImage(&canvas->gameObject(), "button", {0, 0}, {200, 100});
    button->gameObject().AddComponent<Recorder>(&log);
    s.MakeImage(&button->gameObject(), "label", {0, 0}, {100, 50});
    const glm::vec2 c{360, 640};

    // The point lies on the label, which has no handler, so the event goes up to the button, its
    // nearest ancestor with one.
    EXPECT_TRUE(s.ui->PointerDown(0, c));
    EXPECT_TRUE(s.ui->IsPointerCaptured(0));
    // A drift of 3 pixels still counts as a tap and does not cost the click.
    EXPECT_TRUE(s.ui->PointerMove(0, c + glm::vec2(3, 0)));
    EXPECT_TRUE(s.ui->PointerUp(0, c + glm::vec2(3, 0)));
    EXPECT_FALSE(s.ui->IsPointerCaptured(0));
    // The exit comes last, after the click: a lifted touch no longer hovers over anything.
    EXPECT_EQ(log, (std::vector<std::string>{"button:enter", "button:down", "button:up", "button:click",
                                             "button:exit"}));

    log.clear();
    // Down on the button, released outside: no click.
    s.ui->PointerDown(1, c);
    s.ui->PointerMove(1, c + glm::vec2(0, 300));
    s.ui->PointerUp(1, c + glm::vec2(0, 300));
    // The exit comes with the move, but the button still receives the up because it took the down.
    // Without that it could stay pressed.
    EXPECT_EQ(log, (std::vector<std::string>{"button:enter", "button:down", "button:exit", "button:up"}));

    // A touch that starts on empty screen belongs to the game, even when it slides onto the UI.
    log.clear();
    // The point at y 1040 is above the button, which covers 590..690, so the touch is never
    // captured and later calls with id 2 return false.
    EXPECT_FALSE(s.ui->PointerDown(2, c + glm::vec2(0, 400)));
    EXPECT_FALSE(s.ui->PointerMove(2, c));
    EXPECT_FALSE(s.ui->PointerUp(2, c));
    EXPECT_TRUE(log.empty());
}

TEST(UiPointer, DestroyingTheHandlerDuringATouchIsSafe) {
    uitest::UiScene s;
    Canvas* canvas = s.MakeCanvas();
    auto* button =
        s.MakeImage(&canvas->gameObject(), "button", {0, 0}, {200, 100})->gameObject().AddComponent<Button>();
    int clicks = 0;
    auto sub = button->onClick.Subscribe([&] { ++clicks; });
    s.ui->PointerDown(0, {360, 640});
    s.scene.Destroy(&button->gameObject());
    // The frame frees the button while pointer 0 is still held, so the release finds its handler
    // gone.
    s.scene.Frame(1.0 / 60.0);
    EXPECT_TRUE(s.ui->PointerUp(0, {360, 640})) << "the touch stays the UI's until it lifts";
    EXPECT_EQ(clicks, 0);
}

TEST(UiPointer, ButtonClicksOnlyWhileInteractableAndShowsItsState) {
    uitest::UiScene s;
    Canvas* canvas = s.MakeCanvas();
    Image* img = s.MakeImage(&canvas->gameObject(), "button", {0, 0}, {200, 100});
    auto* button = img->gameObject().AddComponent<Button>();
    int clicks = 0;
    auto sub = button->onClick.Subscribe([&] { ++clicks; });
    // Runs a frame between down and up so that the button can apply its tint, and returns that
    // tint for comparison with the expected state's colour.
    auto tap = [&] {
        s.ui->PointerDown(0, {360, 640});
        s.scene.Frame(1.0 / 60.0);
        const glm::vec4 tintWhilePressed = img->tint;
        s.ui->PointerUp(0, {360, 640});
        return tintWhilePressed;
    };
    EXPECT_EQ(tap(), button->colors.pressed);
    EXPECT_EQ(clicks, 1);
    // The group sits on the canvas, above the button: a parent's setting is enough to disable it.
    canvas->gameObject().AddComponent<CanvasGroup>()->interactable = false;
    EXPECT_EQ(tap(), button->colors.disabled);
    EXPECT_EQ(clicks, 1);
    canvas->gameObject().GetComponent<CanvasGroup>()->interactable = true;
    // The group is interactable again, so the button's own flag alone now blocks the click.
    // Press() goes around the pointer code and has to respect the flag too.
    button->interactable = false;
    tap();
    button->Press();
    EXPECT_EQ(clicks, 1);
}

TEST(UiPointer, ToggleGroupKeepsOneOnAndCanForbidSwitchingOff) {
    uitest::UiScene s;
    Canvas* canvas = s.MakeCanvas();
    auto* group = canvas->gameObject().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> changes(3, 0);
    engine::SubscriptionBag subs;
    for (int i = 0; i < 3; ++i) {
        // The toggles are centred at x 210, 360 and 510, each 100 wide, which tap() below works
        // out again from the index.
        auto* img =
            s.MakeImage(&canvas->gameObject(), "t" + std::to_string(i), {i * 150.0f - 150, 0}, {100, 100});
        auto* check = s.scene.CreateObject("check", &img->gameObject());
        auto* t = img->gameObject().AddComponent<Toggle>();
        t->graphic = check->handle();
        t->SetGroup(group);
        // Captures i by value because the loop variable changes and then ends, while the callback
        // runs later.
        subs += t->onValueChanged.Subscribe([&changes, i](bool) { ++changes[i]; });
        toggles.push_back(t);
    }
    auto tap = [&](int i) {
        const glm::vec2 p{360 + i * 150.0f - 150, 640};
        s.ui->PointerDown(0, p);
        s.ui->PointerUp(0, p);
    };
    tap(0);
    EXPECT_TRUE(toggles[0]->isOn());
    tap(2);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_TRUE(toggles[2]->graphic->activeSelf());
    EXPECT_FALSE(toggles[0]->graphic->activeSelf());
    tap(2);
    EXPECT_TRUE(toggles[2]->isOn()) << "the last one on stays on";
    group->allowSwitchOff = true;
    tap(2);
    EXPECT_FALSE(group->AnyOn());
    // Toggle 0 went on, then off when toggle 2 took over; toggle 2 went on, then off once that was
    // allowed. The refused tap in between changed nothing and so reported nothing.
    EXPECT_EQ(changes, (std::vector<int>{2, 0, 2}));
}

TEST(UiPointer, ScrollRectDragsWithinBoundsCancelsTheClickAndCoasts) {
    uitest::UiScene s;
    Canvas* canvas = s.MakeCanvas();
    Image* view = s.MakeImage(&canvas->gameObject(), "view", {0, 0}, {200, 200});
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    view->gameObject().AddComponent<Mask>();
    auto* content = s.MakeRect(&view->gameObject(), "content", {0, 0}, {200, 600}, {0.5f, 1.0f});
    // Anchored and pivoted at the top, the content has y 0 when its top is in view. Scrolling down
    // raises y, up to 600 - 200 = 400.
    content->pivot = {0.5f, 1.0f};
    scroll->content = content->handle<RectTransform>();
    auto* item = s.MakeImage(&content->gameObject(), "item", {0, -50}, {200, 100}, {0.5f, 1.0f});
    auto* button = item->gameObject().AddComponent<Button>();
    int clicks = 0;
    auto sub = button->onClick.Subscribe([&] { ++clicks; });

    // The item covers y 640..740, so the touch starts on its button and the drag has to take the
    // touch away from it.
    const glm::vec2 start{360, 700};
    s.ui->PointerDown(0, start);
    s.scene.Frame(1.0 / 60.0);
    s.ui->PointerMove(0, start + glm::vec2(0, 30));
    s.scene.Frame(1.0 / 60.0);
    s.ui->PointerMove(0, start + glm::vec2(0, 60));
    EXPECT_TRUE(scroll->dragging());
    // The content follows the finger's whole travel of 30 + 30, including the part made before the
    // touch was recognised as a drag.
    EXPECT_NEAR(content->anchoredPosition.y, 60, 1e-3f);
    s.ui->PointerUp(0, start + glm::vec2(0, 60));
    EXPECT_EQ(clicks, 0) << "a drag is not a click";

    const float before = content->anchoredPosition.y;
    s.scene.Frame(1.0 / 60.0);
    EXPECT_GT(content->anchoredPosition.y, before) << "inertia keeps it moving";
    // 600 frames are ten seconds, enough for the coasting to end; the velocity must then be
    // exactly zero, not just small.
    for (int i = 0; i < 600; ++i) {
        s.scene.Frame(1.0 / 60.0);
    }
    EXPECT_LE(content->anchoredPosition.y, 400 + 1e-3f) << "never past the end of the content";
    EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));

    scroll->MoveContent({0, -5000});
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f) << "clamped at the top";
}

} // namespace
