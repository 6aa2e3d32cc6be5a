// Scene and interface utilities: touch blocking, world-aligned rectangles, labels, cameras.
#include "game/toolkit/scene/SceneUtilities.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/toolkit/scene/CameraUtils.h"
#include "game/toolkit/scene/Extensions.h"
#include "game/toolkit/ui/ImageUVMover.h"
#include "game/toolkit/ui/TextWrapper.h"
#include "game/toolkit/ui/UIAlignToWorld.h"
#include "game/toolkit/ui/UIToggleOffGraphic.h"
#include "game/toolkit/ui/UIUtils.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace VARN::Toolkit;
using namespace VARN::Toolkit::UI;
using engine::GameObject;

// Supplies a scene with a UI system, a canvas and a camera. The UI and the camera get the same 720
// x 1280 screen, so a rectangle's screen position can be compared directly with a projected world
// point.
class UiUtilsFixture : public ::testing::Test {
protected:
    engine::Scene scene;
    // The initializer uses scene, so this member must stay declared after it.
    engine::ui::UiSystem* ui = scene.AddSystem<engine::ui::UiSystem>(scene);
    GameObject* canvas = nullptr;
    engine::render::Camera* cam = nullptr;

    UiUtilsFixture() {
        ui->SetScreenSize({720, 1280});
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        GameObject* camGo = scene.CreateObject("Cam");
        cam = camGo->AddComponent<engine::render::Camera>();
        cam->SetScreenSize(720, 1280);
    }
    // The anchor is the parent's centre, so pos is an offset from there. On the canvas, whose
    // centre is (360, 640), an offset of (-200, -400) puts the rectangle's centre at (160, 240).
    engine::ui::RectTransform* Rect(GameObject* parent, const char* name, glm::vec2 pos, glm::vec2 size) {
        auto* rt = scene.CreateObject(name, parent)->AddComponent<engine::ui::RectTransform>();
        rt->SetAnchoredBox({0.5f, 0.5f}, pos, size);
        return rt;
    }
    glm::vec2 ScreenPivot(const engine::ui::RectTransform* rt) {
        // Layout has to run first, or the rect and its screen transform would still be those from
        // before the latest change.
        ui->Layout();
        // The pivot is a fraction of the size, so it is turned into a local point before being
        // mapped to the screen.
        return engine::ui::Apply(rt->localToScreen(), rt->rect().min + rt->rect().size() * rt->pivot);
    }
};

TEST_F(UiUtilsFixture, TouchesOverBlockersAndButtonsAreKeptFromTheGame) {
    // An invisible touch area with a blocker, a button with a label, a plain image.
    GameObject* area = &Rect(canvas, "Joystick", {-200, -400}, {200, 200})->gameObject();
    // This graphic draws nothing but still gives the blocker an area to be hit.
    area->AddComponent<UINonDrawingGraphic>();
    area->AddComponent<UIInputBlocker>();
    GameObject* button = &Rect(canvas, "Pause", {200, 500}, {120, 80})->gameObject();
    button->AddComponent<engine::ui::Image>();
    button->AddComponent<engine::ui::Button>();
    // The label covers the middle of the button, so a touch there lands on the child and the
    // button has to be found from it.
    Rect(button, "Label", {0, 0}, {100, 60})->gameObject().AddComponent<engine::ui::Text>()->text = "II";
    Rect(canvas, "Banner", {0, 0}, {200, 100})->gameObject().AddComponent<engine::ui::Image>();

    struct Case {
        glm::vec2 at;
        bool blocked;
    } cases[] = {{{160, 240}, true},   // invisible area
                 {{560, 1140}, true},  // the button's label
                 {{360, 640}, false},  // a plain image: not a blocker
                 {{600, 300}, false}}; // scenery
    // The points are the rectangles' centres: (360, 640) + (200, 500) = (560, 1140) for the
    // button. The last one, (600, 300), lies outside all of them: the touch area ends at x = 260
    // and the button begins at y = 1100.
    for (const Case& c : cases) {
        EXPECT_EQ(UIUtils::IsInputBlocked(scene, c.at), c.blocked) << c.at.x << "," << c.at.y;
    }

    engine::Scene noUi;
    // Without a UI system nothing can block, even at the point that was blocked above.
    EXPECT_FALSE(UIUtils::IsInputBlocked(noUi, {160, 240}));
}

TEST_F(UiUtilsFixture, RectanglesFollowWorldPointsInFrontOfTheCameraOnly) {
    auto* marker = Rect(canvas, "Marker", {0, 0}, {40, 40});
    auto* align = marker->gameObject().AddComponent<UIAlignToWorldPosition>();
    const glm::vec3 ahead{1.0f, 0.5f, 10.0f};
    // The target is set before the first frame because Start reads it there.
    align->targetPosition = ahead;
    scene.Frame(0.1); // Start aligns
    const glm::vec3 expected = cam->WorldToScreenPoint(ahead);
    glm::vec2 p = ScreenPivot(marker);
    EXPECT_NEAR(p.x, expected.x, 0.05f);
    EXPECT_NEAR(p.y, expected.y, 0.05f);

    // Behind the camera: stays.
    align->targetPosition = {0, 0, -5};
    // AlignNow reports false for a point behind the camera and leaves the rectangle at its last
    // position, which the comparison with p confirms.
    EXPECT_FALSE(align->AlignNow());
    glm::vec2 q = ScreenPivot(marker);
    EXPECT_NEAR(q.x, p.x, 1e-3f);
    EXPECT_NEAR(q.y, p.y, 1e-3f);

    // A target object, kept aligned while it moves.
    GameObject* zombie = scene.CreateObject("Zombie");
    zombie->transform().SetPosition({-2, 0, 8});
    auto* follow = Rect(canvas, "Arrow", {0, 0}, {40, 40});
    auto* t = follow->gameObject().AddComponent<UIAlignToWorldTarget>();
    t->target = zombie->handle();
    t->keepAligned = true;
    // This frame aligns the arrow to the old position; the zombie moves only afterwards, so a
    // component that aligned just once would fail the check after the second frame.
    scene.Frame(0.1);
    zombie->transform().SetPosition({2, 1, 8});
    scene.Frame(0.1);
    // The expected point comes from the new position, (2, 1, 8).
    const glm::vec3 z = cam->WorldToScreenPoint({2, 1, 8});
    glm::vec2 r = ScreenPivot(follow);
    EXPECT_NEAR(r.x, z.x, 0.05f);
    EXPECT_NEAR(r.y, z.y, 0.05f);
}

TEST_F(UiUtilsFixture, OffGraphicShowsExactlyWhileTheSwitchIsOff) {
    GameObject* go = &Rect(canvas, "Sound", {0, 0}, {80, 80})->gameObject();
    go->AddComponent<engine::ui::Image>();
    auto* toggle = go->AddComponent<engine::ui::Toggle>();
    toggle->SetIsOn(true);
    auto* cross = Rect(go, "Cross", {0, 0}, {80, 80})->gameObject().AddComponent<engine::ui::Image>();
    auto* off = go->AddComponent<UIToggleOffGraphic>();
    // The graphic is assigned before the first frame, which is when the component brings it in
    // line with the switch.
    off->offGraphic = cross->handle<engine::ui::Graphic>();
    scene.Frame(0.1);
    EXPECT_FALSE(cross->enabled());
    toggle->SetIsOn(false);
    // No frame runs between the switch and this check, so the graphic must react to the change
    // itself and not to an update.
    EXPECT_TRUE(cross->enabled());
    toggle->SetIsOn(true);
    EXPECT_FALSE(cross->enabled());
}

TEST_F(UiUtilsFixture, TextWrapperWritesEveryFoundLabelOrOnlyTheAuthoredOnes) {
    GameObject* root = &Rect(canvas, "Title", {0, 0}, {300, 80})->gameObject();
    auto* plain = Rect(root, "Plain", {0, 0}, {300, 80})->gameObject().AddComponent<engine::ui::Text>();
    auto* rich = Rect(root, "Rich", {0, 0}, {300, 80})->gameObject().AddComponent<engine::ui::Text>();
    // This flag decides the list a label goes to: rich labels are collected in tmTexts, the others
    // in uiTexts.
    rich->richText = true;
    GameObject* hidden = &Rect(root, "Shadow", {2, -2}, {300, 80})->gameObject();
    auto* shadow = hidden->AddComponent<engine::ui::Text>();
    // The search must include inactive objects, or the hidden shadow would show old text once it
    // is activated.
    hidden->SetActive(false);

    auto* all = root->AddComponent<TextWrapper>();
    // No frame has run yet, so SetText itself has to find the labels.
    all->SetText("WAVE 3");
    EXPECT_EQ(all->text(), "WAVE 3");
    for (auto* t : {plain, rich, shadow}) {
        EXPECT_EQ(t->text, "WAVE 3");
    }
    // Two plain labels, Plain and the inactive Shadow, against one rich label.
    EXPECT_EQ(all->uiTexts.size(), 2u);
    EXPECT_EQ(all->tmTexts.size(), 1u);

    auto* authored = root->AddComponent<TextWrapper>();
    // autoFind has to be off before the first SetText; otherwise the search would pick up the
    // other labels below root too.
    authored->autoFind = false;
    authored->uiTexts = {plain->handle<engine::ui::Text>()};
    authored->SetText("GO");
    EXPECT_EQ(plain->text, "GO");
    // The rich label keeps the text from the first wrapper, since the authored list does not name
    // it.
    EXPECT_EQ(rich->text, "WAVE 3");
}

TEST(SceneUtilitiesTest, CameraFrustumAtDepth) {
    engine::Scene scene;
    GameObject* go = scene.CreateObject("Cam");
    auto* cam = go->AddComponent<engine::render::Camera>();
    cam->SetScreenSize(1000, 500); // aspect 2
    cam->SetFieldOfView(90.0f);
    go->transform().SetPosition({0, 3, -10});
    // The height is 2 * distance * tan(fov / 2): the camera stands 10 units from z = 0, so 2 * 10
    // * tan(45°) = 20.
    EXPECT_NEAR(CameraUtils::GetFrustumHeightAtZ(*cam, 0.0f), 20.0f, 1e-3f);
    // z = -20 is also 10 units away; only the absolute distance counts.
    EXPECT_NEAR(CameraUtils::GetFrustumHeightAtZ(*cam, -20.0f), 20.0f, 1e-3f); // behind: same size
    // Width is height times aspect: 20 * 2 = 40.
    EXPECT_NEAR(CameraUtils::GetFrustumWidthAtZ(*cam, 0.0f), 40.0f, 1e-3f);
    const auto b = CameraUtils::GetCamBounds(*cam, 0.0f);
    // The bounds are centred on the camera's y of 3, with half the height on each side: 3 + 10 =
    // 13 and 3 - 10 = -7.
    EXPECT_NEAR(b.top, 13.0f, 1e-3f);
    EXPECT_NEAR(b.bottom, -7.0f, 1e-3f);
    // Standing there, the camera sees exactly that width at z = 0.
    const float z = CameraUtils::GetCamZForFrustumWidthAtZ(*cam, 0.0f, 40.0f);
    // The inverse calculation: width 40 at aspect 2 is height 20, which needs a distance of 10,
    // and the camera is put on the negative side, at 0 - 10.
    EXPECT_NEAR(z, -10.0f, 1e-3f);
}

TEST(SceneUtilitiesTest, ParticlesSetPlayingNeverRestartsAPlayingSystem) {
    engine::Scene scene;
    engine::render::ParticleSystemDef def;
    def.looping = true;
    def.rateOverTime = 10;
    auto* ps = scene.CreateObject("Smoke")->AddComponent<engine::render::ParticleSystem>(def);
    ParticleSystemExtensions::SetPlaying(*ps, true);
    EXPECT_TRUE(ps->isEmitting());
    // The system needs some elapsed time and particles first; a restart would reset them and so be
    // noticed by the comparison below.
    ps->Simulate(0.5f);
    const float t = ps->time();
    const int n = ps->particleCount();
    ParticleSystemExtensions::SetPlaying(*ps, true);
    EXPECT_FLOAT_EQ(ps->time(), t);
    EXPECT_EQ(ps->particleCount(), n);
    ParticleSystemExtensions::SetPlaying(*ps, false);
    EXPECT_FALSE(ps->isEmitting());
    // After a stop the same call does start emission again, so it is skipped only while the system
    // is playing.
    ParticleSystemExtensions::SetPlaying(*ps, true);
    EXPECT_TRUE(ps->isEmitting());
}

TEST(SceneUtilitiesTest, SmallComponentsAndHelpers) {
    engine::Scene scene;
    // SortingLayer writes the renderer's values.
    GameObject* sprite = scene.CreateObject("Sprite");
    auto* r = sprite->AddComponent<engine::render::MeshRenderer>();
    auto* sl = sprite->AddComponent<SortingLayer>();
    sl->SortingLayerName = "Effects";
    sl->SortingOrder = 4;
    // Setting the fields changes nothing on the renderer by itself; Apply copies them to the one
    // on the same object.
    EXPECT_TRUE(sl->Apply());
    EXPECT_EQ(r->sortingLayerName, "Effects");
    EXPECT_EQ(r->sortingOrder, 4);

    // PlaceBetween needs both ends.
    GameObject* a = scene.CreateObject("A");
    GameObject* b = scene.CreateObject("B");
    a->transform().SetPosition({0, 0, 0});
    b->transform().SetPosition({4, 2, -6});
    auto* mid = scene.CreateObject("Mid")->AddComponent<PlaceBetween>();
    mid->obj1 = a->handle();
    // With only one end set, Place does nothing useful and returns false rather than using a
    // missing object.
    EXPECT_FALSE(mid->Place());
    mid->obj2 = b->handle();
    EXPECT_TRUE(mid->Place());
    // The midpoint is the mean of both ends: (0 + 4) / 2, (0 + 2) / 2, (0 - 6) / 2. These halves
    // are exact in floating point, so plain equality works.
    EXPECT_EQ(mid->transform().position(), glm::vec3(2, 1, -3));

    // DisableOnStart.
    GameObject* tmp = scene.CreateObject("Editor only");
    tmp->AddComponent<DisableOnStart>();
    // Adding the component does not hide the object yet; that happens when Start runs in the first
    // frame.
    EXPECT_TRUE(tmp->activeSelf());
    scene.Frame(0.1);
    EXPECT_FALSE(tmp->activeSelf());

    // The UV mover scrolls a private copy.
    auto mat = std::make_shared<engine::render::Material>("Stripes", "Unlit");
    auto* mover = scene.CreateObject("Stripes")->AddComponent<ImageUVMover>();
    mover->material = mat;
    mover->uvSpeed = {0.5f, -1.0f};
    scene.Frame(0.1);
    scene.Frame(0.2);
    // An assertion is used because the pointer is dereferenced just below.
    ASSERT_NE(mover->newMat, nullptr);
    EXPECT_NE(mover->newMat, mat);
    const glm::vec2 off = mover->newMat->props.GetTexture(engine::render::kMainTex).offset;
    // The offset is speed times total time, with the first frame included: 0.5 * (0.1 + 0.2) =
    // 0.15, and -1.0 * 0.3 = -0.3.
    EXPECT_NEAR(off.x, 0.15f, 1e-4f);
    EXPECT_NEAR(off.y, -0.3f, 1e-4f);
    // The shared material must stay at zero, since anything else drawn with it would scroll as
    // well.
    EXPECT_EQ(mat->props.GetTexture(engine::render::kMainTex).offset, glm::vec2(0.0f));

    // Animator parameters by exact name.
    engine::anim::AnimatorControllerDef def;
    def.name = "Z";
    def.parameters.push_back({"Speed", engine::anim::AnimatorParameterType::Float, 0.0f});
    def.layers.push_back({});
    def.layers.back().name = "Base";
    def.layers.back().states.push_back({});
    def.layers.back().states.back().name = "Idle";
    engine::data::LoadErrors errors;
    auto* anim = scene.CreateObject("Z")->AddComponent<engine::anim::Animator>(
        engine::anim::AnimatorController::Create(def, "z.json", errors));
    EXPECT_TRUE(AnimatorExtensions::ContainsParam(*anim, "Speed"));
    EXPECT_FALSE(AnimatorExtensions::ContainsParam(*anim, "speed"));
    // An animator built without a controller has no parameters, so the answer is false and not a
    // failure.
    EXPECT_FALSE(AnimatorExtensions::ContainsParam(engine::anim::Animator(), "Speed"));

    // Swizzles.
    using namespace VectorSwizzle;
    const glm::vec3 v{1, 2, 3};
    // The function's name lists the source components in output order.
    EXPECT_EQ(yx(glm::vec2(1, 2)), glm::vec2(2, 1));
    // The vec3 overload drops z and returns a vec2.
    EXPECT_EQ(yx(v), glm::vec2(2, 1));
    EXPECT_EQ(xy(v), glm::vec2(1, 2));
    EXPECT_EQ(Extend(glm::vec2(1, 2), 7), glm::vec3(1, 2, 7));
    EXPECT_EQ(xzy(v), glm::vec3(1, 3, 2));
    // zxy takes (1, 2, 3) to (3, 1, 2), and yzx turns that back into (1, 2, 3); mixing up the two
    // rotations is an easy mistake, so both are checked.
    EXPECT_EQ(zxy(v), glm::vec3(3, 1, 2));
    EXPECT_EQ(zyx(v), glm::vec3(3, 2, 1));
    EXPECT_EQ(yxz(v), glm::vec3(2, 1, 3));
    EXPECT_EQ(yzx(v), glm::vec3(2, 3, 1));
}

} // namespace
