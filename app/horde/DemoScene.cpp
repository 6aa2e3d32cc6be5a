#include "DemoScene.h"

#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/toolkit/ui/UIIncrementableCounter.h"
#include "game/toolkit/ui/UIMenus.h"

namespace horde::app {

namespace {

using namespace engine;

// Turns its object slowly so the frame is alive (game time: the overlay's time scale slows it).
class Spin : public Component {
public:
    explicit Spin(float degreesPerSecond) : speed_(degreesPerSecond) {}
    void Update() override {
        // Scaling by deltaTime makes the turn independent of the frame rate: at 30 degrees per
        // second and a step of 1/60 s, one update turns the object by 0.5 degrees. A negative
        // speed turns it the other way.
        transform().Rotate(
            glm::angleAxis(glm::radians(speed_ * scene().clock().deltaTime()), glm::vec3(0, 1, 0)));
    }

private:
    float speed_;
};

class DemoScene : public frontend::GameFace {
public:
    DemoScene() {
        ui_ = scene_.AddSystem<ui::UiSystem>(scene_);
        BuildWorld();
        BuildInterface();
    }
    Scene& scene() override { return scene_; }
    void Step(const frontend::InputRecord& input, double realDelta) override {
        // Stored before the frame runs, because the menus controller reads it through the callback
        // set in BuildInterface; set afterwards, a key release would be seen one frame late.
        backReleased_ = input.backKeyReleased;
        // The input has to be in place before Frame, so that components updated in this frame see
        // this frame's input.
        input::InputSystem::Of(scene_).SetFrame(input.frame);
        scene_.Frame(realDelta);
        const auto frames = static_cast<int64_t>(scene_.clock().frameCount());
        // The target moves once per 30 frames: frame 30 sets 750, frame 60 sets 1500.
        if (counter_ && frames % 30 == 0) {
            counter_->SetTargetValue(frames * 25);
        }
    }
    void Shutdown() override { scene_.Clear(); }

private:
    // The name serves both the object and its material. A spin of 0 adds no Spin component, so
    // still boxes cost no update.
    void Box(const char* name, glm::vec3 pos, glm::vec3 size, glm::vec4 color, float spin) {
        GameObject* go = scene_.CreateObject(name);
        go->transform().SetPosition(pos);
        go->AddComponent<render::MeshRenderer>(render::MakeBox(size), render::MakeMaterial(name, color));
        if (spin != 0.0f) {
            go->AddComponent<Spin>(spin);
        }
    }

    void BuildWorld() {
        auto& world = render::RenderWorld::Of(scene_);
        world.settings().fog.enabled = true;
        world.settings().fog.color = {0.19f, 0.3f, 0.47f};
        world.settings().fog.start = 15.0f;
        world.settings().fog.end = 60.0f;

        GameObject* cam = scene_.CreateObject("Main Camera");
        cam->transform().SetPosition({0.0f, 3.0f, -9.0f});
        cam->transform().LookAt({0.0f, 0.8f, 0.0f});
        cam->AddComponent<render::Camera>();

        GameObject* sun = scene_.CreateObject("Sun");
        sun->transform().SetRotation(LookRotation(glm::normalize(glm::vec3(0.4f, -1.0f, 0.6f))));
        render::LightDef sunDef;
        sunDef.color = {1.0f, 0.95f, 0.85f};
        sunDef.intensity = 0.9f;
        sunDef.castShadows = true;
        sun->AddComponent<render::Light>(sunDef);

        GameObject* lamp = scene_.CreateObject("Lamp");
        lamp->transform().SetPosition({-2.5f, 2.0f, -1.5f});
        render::LightDef lampDef;
        lampDef.type = render::LightType::Point;
        lampDef.color = {1.0f, 0.5f, 0.2f};
        lampDef.intensity = 1.5f;
        lampDef.range = 7.0f;
        lamp->AddComponent<render::Light>(lampDef);

        // Embers rising from the lamp: exercises the particle path.
        GameObject* embers = scene_.CreateObject("Embers", lamp);
        embers->transform().SetLocalPosition({0.0f, -1.6f, 0.0f});
        embers->transform().SetLocalRotation(LookRotation({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
        render::ParticleSystemDef emberDef;
        emberDef.looping = true;
        emberDef.playOnAwake = true;
        emberDef.rateOverTime = 40.0f;
        emberDef.startLifetime = {1.0f, 2.0f};
        emberDef.startSpeed = {0.5f, 1.5f};
        emberDef.startSize = {0.06f, 0.12f};
        emberDef.startColor = {1.0f, 0.7f, 0.2f, 1.0f};
        emberDef.endColor = {1.0f, 0.2f, 0.05f, 0.0f};
        emberDef.shapeRadius = 0.3f;
        embers->AddComponent<render::ParticleSystem>(emberDef);

        GameObject* floor = scene_.CreateObject("Floor");
        auto floorMat = render::MakeMaterial("Floor", {0.45f, 0.5f, 0.42f, 1.0f});
        floorMat->props.SetTexture(render::kMainTex, "floor_tiles");
        floorMat->SetMainTextureScale({15.0f, 15.0f});
        floor->AddComponent<render::MeshRenderer>(render::MakePlane({30.0f, 30.0f}), floorMat);
        Box("Crate", {-2.0f, 0.5f, 0.0f}, glm::vec3(1.0f), {0.7f, 0.45f, 0.2f, 1.0f}, 0.0f);
        Box("Pillar", {2.2f, 1.25f, 1.5f}, {0.8f, 2.5f, 0.8f}, {0.6f, 0.6f, 0.65f, 1.0f}, 0.0f);
        Box("Spinner", {0.0f, 0.75f, -1.0f}, glm::vec3(1.2f), {0.75f, 0.15f, 0.15f, 1.0f}, 30.0f);
        Box("Barrel", {0.8f, 0.4f, 3.0f}, {0.8f, 0.8f, 0.8f}, {0.2f, 0.55f, 0.25f, 1.0f}, -20.0f);
    }

    ui::Text* Label(GameObject* parent, const char* name, const std::string& text, float size,
                    glm::vec2 anchor, glm::vec2 pos, glm::vec2 box) {
        GameObject* go = scene_.CreateObject(name, parent);
        auto* rt = go->AddComponent<ui::RectTransform>();
        rt->SetAnchoredBox(anchor, pos, box);
        auto* t = go->AddComponent<ui::Text>();
        t->text = text;
        t->fontSize = size;
        // Text must not take pointer hits: the label of the Start button covers 240 x 60 of its
        // 260 x 70 area and would otherwise stand between the pointer and the button.
        t->raycastTarget = false;
        return t;
    }

    void BuildInterface() {
        GameObject* root = scene_.CreateObject("Interface");
        auto* canvas = root->AddComponent<ui::Canvas>();
        canvas->referenceResolution = {720.0f, 1280.0f};
        canvas->matchWidthOrHeight = 0.5f;
        auto* menus = root->AddComponent<VARN::Toolkit::UI::UIMenusController>();
        menus->backKeyReleased = [this] { return backReleased_; };

        GameObject* panel = scene_.CreateObject("Panel", root);
        auto* prt = panel->AddComponent<ui::RectTransform>();
        prt->SetAnchoredBox({0.5f, 1.0f}, {0.0f, -kDemoPanelTop}, kDemoPanelSize, {0.5f, 1.0f});
        panel->AddComponent<ui::Image>()->color = kDemoPanelColor;
        auto* menu = panel->AddComponent<VARN::Toolkit::UI::UIMenuBase>();
        menus->defaultMenu = menu->handle<VARN::Toolkit::UI::UIMenuBase>();

        Label(panel, "Title", "<b>HORDE</b> demo", 56.0f, {0.5f, 1.0f}, {0.0f, -50.0f}, {420.0f, 70.0f})
            ->richText = true;
        ui::Text* score = Label(panel, "Score", "0", 36.0f, {0.5f, 1.0f}, {0.0f, -115.0f}, {400.0f, 50.0f});
        score->color = {1.0f, 0.92f, 0.5f, 1.0f};
        counter_ = score->gameObject().AddComponent<VARN::Toolkit::UI::UIIncrementableCounter>();
        counter_->strFormat = "Score {0}";
        counter_->incDuration = 0.4f;
        counter_->bigFormatterDef = VARN::Toolkit::UI::BigNumberFormatterDef{true, {2, 1000.0}};
        counter_->Init(0);

        GameObject* button = scene_.CreateObject("StartButton", panel);
        auto* brt = button->AddComponent<ui::RectTransform>();
        brt->SetAnchoredBox({0.5f, 0.0f}, {0.0f, 55.0f}, {260.0f, 70.0f});
        button->AddComponent<ui::Image>()->color = {0.95f, 0.55f, 0.1f, 1.0f};
        auto* b = button->AddComponent<ui::Button>();
        subs_ += b->onClick.Subscribe([] { Log::Debug("Start pressed"); });
        Label(button, "Label", "Start", 36.0f, {0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 60.0f});
    }

    Scene scene_;
    ui::UiSystem* ui_ = nullptr;
    VARN::Toolkit::UI::UIIncrementableCounter* counter_ = nullptr;
    SubscriptionBag subs_;
    bool backReleased_ = false;
};

} // namespace

std::unique_ptr<frontend::GameFace> CreateDemoScene() {
    return std::make_unique<DemoScene>();
}

} // namespace horde::app
