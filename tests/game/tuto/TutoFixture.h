#pragma once
// A game world with the application and a real tutorial around it, on a temporary data folder:
// the script is given by each test, the overlay and the level objects are made in code.
#include "../core/CoreFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AppContent.h"
#include "game/core/AppController.h"
#include "game/core/AppControllerScene.h"
#include "game/items/AppInventoryController.h"
#include "game/save/PersitantDataUtils.h"
#include "game/save/SavedDataController.h"
#include "game/testing/TempFolder.h"
#include "game/tuto/TutoController.h"
#include "game/tuto/TutoLevelObj.h"
#include "game/tuto/UIMaskTuto.h"
#include "game/tuto/UITuto.h"

#include <memory>
#include <string>

namespace horde::test {

// Shorthands for scripts written in tests.
inline TutoAction Act(TutoStepActionType type, std::string data = {}, bool flag = false,
                      glm::vec3 pos = glm::vec3(0.0f), glm::vec2 size = glm::vec2(0.0f)) {
    TutoAction a;
    a.action = type;
    a.actionData = std::move(data);
    a.actionBool = flag;
    a.actionPos = pos;
    a.actionSize = size;
    return a;
}
inline TutoStep Step(std::string id, TutoStepValidateConditionType condition, std::string data = {},
                     std::vector<TutoAction> start = {}, std::vector<TutoAction> leave = {}) {
    TutoStep s;
    s.id = std::move(id);
    s.validateCondition = condition;
    s.validateConditionData = std::move(data);
    s.startActions = std::move(start);
    s.leaveActions = std::move(leave);
    return s;
}

// The overlay's elements, built in code the way the interface template lays them out.
struct TutoOverlay {
    // These pointers are null until Build has run. The scene creates and owns the objects behind
    // them, so none may be used after scene.Clear().
    engine::GameObject* root = nullptr;
    UITuto* ui = nullptr;
    engine::GameObject* box = nullptr;
    engine::ui::Text* text = nullptr;
    engine::GameObject* hand = nullptr;
    engine::GameObject* aim = nullptr;
    engine::GameObject* move = nullptr;
    UIMaskTuto* mask = nullptr;

    // Makes the tree UI > Tuto > elements, then binds the elements to UITuto by hand, since no
    // template is loaded that could do it. UITuto sits on the child "Tuto", while root is the "UI"
    // object above it.
    void Build(engine::Scene& scene) {
        root = scene.CreateObject("UI");
        root->AddComponent<engine::ui::RectTransform>()->StretchToParent();
        engine::GameObject* overlay = scene.CreateObject("Tuto", root);
        ui = overlay->AddComponent<UITuto>();
        box = Element(scene, overlay, "MsgBox");
        engine::GameObject* label = Element(scene, box, "Text");
        text = label->AddComponent<engine::ui::Text>();
        hand = Element(scene, overlay, "TapHand");
        aim = Element(scene, overlay, "RightAim");
        move = Element(scene, overlay, "LeftMove");
        engine::GameObject* m = Element(scene, overlay, "Mask");
        mask = m->AddComponent<UIMaskTuto>();
        // The anchors start as a mask with an empty hole at the centre. Top covers heights 0.5 to
        // 1 and Bottom 0 to 0.5 across the full width. Right and Left have 0.5 as both their
        // lowest and highest y, so they begin with no height.
        mask->top.target = Panel(scene, m, "Top", {0, 0.5f}, {1, 1});
        mask->bottom.target = Panel(scene, m, "Bottom", {0, 0}, {1, 0.5f});
        mask->right.target = Panel(scene, m, "Right", {0.5f, 0.5f}, {1, 0.5f});
        mask->left.target = Panel(scene, m, "Left", {0, 0.5f}, {0.5f, 0.5f});
        ui->msgBox.target = box->handle();
        ui->msgText.target = engine::Handle<engine::ui::Text>::From(text);
        ui->tapHand.target = hand->handle();
        ui->rightAim.target = aim->handle();
        ui->leftMove.target = move->handle();
        ui->mask.target = engine::Handle<UIMaskTuto>::From(mask);
    }
    static engine::GameObject* Element(engine::Scene& scene, engine::GameObject* parent, const char* name) {
        engine::GameObject* go = scene.CreateObject(name, parent);
        go->AddComponent<engine::ui::RectTransform>();
        // Elements start hidden, so one that a test finds active has been switched on since Build.
        go->SetActive(false);
        return go;
    }
    static engine::Handle<engine::ui::RectTransform> Panel(engine::Scene& scene, engine::GameObject* parent,
                                                           const char* name, glm::vec2 amin, glm::vec2 amax) {
        engine::GameObject* go = scene.CreateObject(name, parent);
        auto* rt = go->AddComponent<engine::ui::RectTransform>();
        rt->anchorMin = amin;
        rt->anchorMax = amax;
        // With nothing added to the size, the anchors alone decide the area a panel covers.
        rt->sizeDelta = {0, 0};
        return engine::Handle<engine::ui::RectTransform>::From(rt);
    }
};

class TutoWorld {
public:
    explicit TutoWorld(std::string folder = {}) {
        if (folder.empty()) {
            temp = std::make_unique<TempFolder>();
            folder = temp->path();
        }
        dataFolder = folder;
        PersitantDataUtils::SetPersistentDataPath(folder);
        engine::SetPersistentDataPath(folder);
        engine::data::LoadErrors errors;
        meta = LoadAppContent(HORDE_CONTENT_DIR, errors);
        for (const auto& e : errors) {
            ADD_FAILURE() << e.ToString();
        }
        prefs = std::make_unique<engine::Preferences>(engine::Preferences::DefaultFile());
    }
    ~TutoWorld() {
        world.scene.Clear();
        engine::SetPersistentDataPath({});
    }

    // Builds the game (three 1 s waves), the overlay and the application with `script`.
    void Build(TutoDef script) {
        // Has to come before BuildAppScene, which is handed the meta content. The rest of that
        // content stays as shipped.
        meta->tuto = std::move(script);
        world.Build(7);
        overlay.Build(world.scene);
        AppServices services;
        services.preferences = prefs.get();
        // A fixed seed keeps the random choices drawn from it the same on each run.
        services.seed = 7;
        app = BuildAppScene(world.scene, world.game, *meta, services);
        // On failure this leaves Build, which protects the next line from a null pointer, but the
        // calling test carries on.
        ASSERT_NE(app.tuto, nullptr);
        app.tuto->ui = overlay.root->handle();
    }

    // The loading screen and the start button; the level's tutorial objects are made in
    // between, as a section template would hold them.
    void StartRun() {
        app.app->GoCurrentLevel();
        // Placed before Go so that the objects already exist when the run starts and the script
        // looks for them.
        MakeLevelObjects();
        app.app->Go();
    }
    // Tests that need level objects derive from TutoWorld and override this, calling LevelObj for
    // each object. It runs from StartRun and not from the constructor, so the override is the
    // version that gets called.
    virtual void MakeLevelObjects() {}

    TutoLevelObj* LevelObj(const std::string& id, bool visibleByDefault,
                           engine::GameObject* parent = nullptr) {
        // With no parent given, the object goes under the core's current dynamic container, so the
        // default is usable only once the core has one.
        engine::GameObject* go = world.scene.CreateObject(id, parent ? parent : core().curDynamicCont());
        auto* o = go->AddComponent<TutoLevelObj>();
        o->objId = id;
        o->defaultStateVisible = visibleByDefault;
        return o;
    }

    // Valid only after Build, as are Saved() and StepId(): app is filled there.
    TutoController& tuto() { return *app.tuto; }
    CoreController& core() { return *world.core; }
    SavedData& Saved() { return app.save->SavedData(); }
    std::string StepId() {
        const TutoStep* s = tuto().CurrentStep();
        // "none" means that no step is running, so a test script shouldn't use it as a step id.
        return s ? s->id : "none";
    }

    std::unique_ptr<TempFolder> temp;
    std::string dataFolder;
    std::unique_ptr<AppContent> meta;
    std::unique_ptr<engine::Preferences> prefs;
    CoreWorld world; // after the services: the scene goes first
    TutoOverlay overlay;
    AppScene app;
};

} // namespace horde::test
