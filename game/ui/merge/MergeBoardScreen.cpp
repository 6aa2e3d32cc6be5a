/*
 * Builds a working merge board in code, without any scene asset. BuildMergeBoardScreen creates the
 * canvas, the widgets and the token template, hands them to a UIItemsMerge as handles, and finally
 * binds an ItemMerger to it. The caller receives the template's ownership together with the
 * pointers. SampleMergeTokens supplies tokens to try it with.
 */
#include "game/ui/merge/MergeBoardScreen.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/merge/ItemMerger.h"
#include "game/ui/merge/UIItemsMerge.h"
#include "game/ui/merge/UIMergeableItemSlot.h"

namespace horde {

namespace {

// Creates a named child object with a RectTransform and returns that transform; callers add
// graphics to its object.
engine::ui::RectTransform* Box(engine::Scene& scene, engine::GameObject* parent, const char* name,
                               glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    auto* rt = scene.CreateObject(name, parent)->AddComponent<engine::ui::RectTransform>();
    rt->SetAnchoredBox(anchor, pos, size);
    return rt;
}

// Called through the object template whenever the board needs a token. The UIMergeableItemSlot has
// to sit on the returned object itself, because the board looks for it there and not among the
// children.
engine::GameObject* BuildToken(engine::Scene& scene, engine::GameObject* parent) {
    auto* rt = Box(scene, parent, "MergeToken", {0.5f, 0.5f}, {0, 0}, {96, 96});
    engine::GameObject* go = &rt->gameObject();
    auto* bg = go->AddComponent<engine::ui::Image>();
    bg->color = {0.95f, 0.78f, 0.25f, 1.0f};
    auto* thumb = Box(scene, go, "Thumb", {0.5f, 0.6f}, {0, 0}, {64, 48})
                      ->gameObject()
                      .AddComponent<engine::ui::Image>();
    // Picture and quantity text ignore touches, so a tap or drag lands on the token's own
    // background image.
    thumb->raycastTarget = false;
    thumb->color = {1, 1, 1, 0.9f};
    auto* qty =
        Box(scene, go, "Qty", {0.5f, 0.2f}, {0, 0}, {96, 32})->gameObject().AddComponent<engine::ui::Text>();
    qty->raycastTarget = false;
    qty->fontSize = 24;
    qty->bold = true;
    qty->color = {0.1f, 0.1f, 0.1f, 1};
    auto* slot = go->AddComponent<UIMergeableItemSlot>();
    slot->thumb = thumb->handle<engine::ui::Image>();
    slot->qty = qty->handle<engine::ui::Text>();
    slot->destroyDelay = 0.3f;
    slot->scaleMin = 0.8f;
    slot->scaleMax = 1.5f;
    slot->scaleQtyMin = 1;
    // Since a merge triples the multiplier, a token of 1 reaches 27 after three merges: 3, 9, 27.
    slot->scaleQtyMax = 27;
    return go;
}

} // namespace

MergeBoardScreen BuildMergeBoardScreen(engine::Scene& scene, int sortingOrder) {
    MergeBoardScreen out;
    out.root = scene.CreateObject("MergeBoard");
    auto* canvas = out.root->AddComponent<engine::ui::Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->matchWidthOrHeight = 1.0f;

    auto* screenRt = scene.CreateObject("Screen", out.root)->AddComponent<engine::ui::RectTransform>();
    screenRt->StretchToParent();
    engine::GameObject* screenGo = &screenRt->gameObject();
    auto* backdrop = screenGo->AddComponent<engine::ui::Image>();
    backdrop->color = {0.08f, 0.09f, 0.13f, 0.92f};

    auto* title = Box(scene, screenGo, "Title", {0.5f, 1.0f}, {0, -90}, {600, 80})
                      ->gameObject()
                      .AddComponent<engine::ui::Text>();
    title->text = "MERGE";
    title->fontSize = 56;
    title->bold = true;
    title->raycastTarget = false;

    auto* collect = Box(scene, screenGo, "CollectTarget", {0.5f, 1.0f}, {0, -200}, {80, 80});
    auto* cont = Box(scene, screenGo, "Items", {0.5f, 0.45f}, {0, 0}, {10, 10});
    // A child of the token container, so token positions can be used for the line directly. The
    // board spares this object when it clears the container.
    auto* line = Box(scene, &cont->gameObject(), "MergeLine", {0.5f, 0.5f}, {0, 0}, {10, 0})
                     ->gameObject()
                     .AddComponent<engine::ui::Image>();
    line->color = {1, 1, 1, 0.6f};
    line->raycastTarget = false;
    // Stays off until the board finds a pair to connect.
    line->SetEnabled(false);

    // The board gets just a handle to this template, so the returned struct must be kept for as
    // long as tokens are added.
    out.slotTemplate =
        std::make_unique<VARN::Toolkit::Pooling::ObjectTemplate>("MergeToken", BuildToken, false);

    // Sits on the root, outside the Screen object it shows and hides, so hiding the screen does
    // not deactivate the board's own object.
    auto* board = out.root->AddComponent<UIItemsMerge>();
    board->screen = screenGo->handle();
    board->slotTemplate = out.slotTemplate->handle();
    board->itemCont = cont->handle<engine::ui::RectTransform>();
    board->collectTargetPos = collect->handle<engine::ui::RectTransform>();
    board->mergeLine = line->handle<engine::ui::Image>();
    // Eight tokens on a ring of radius 230 stand about 176 apart, beyond the 140 at which a moving
    // token starts to attract a match; at less than 40 the two merge.
    board->radius = 230.0f;
    board->mergeRadius = 40.0f;
    board->attractRadius = 140.0f;
    out.board = board;

    out.merger = out.root->AddComponent<ItemMerger>();
    // Comes last: it makes the board the merger's controller and hides the Screen object assigned
    // above.
    board->SetupSection({out.merger});
    return out;
}

std::vector<MergeableItemData> SampleMergeTokens() {
    auto token = [](const char* type, int mult) {
        MergeableItemData d;
        d.type = type;
        d.sprite = type;
        d.mult = mult;
        return d;
    };
    // Two coins of 1 make a 3, which merges with the coin of 3 into a 9 and leaves the third coin
    // of 1 alone. The gems likewise end as one 9, and the key finds no partner.
    return {token("Coin", 1), token("Coin", 1), token("Gem", 1),  token("Coin", 3),
            token("Gem", 1),  token("Key", 1),  token("Coin", 1), token("Gem", 3)};
}

} // namespace horde
