#include "game/core/AppControllerScene.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/AppController.h"
#include "game/core/AppSettings.h"
#include "game/core/CoreController.h"
#include "game/core/StarsManager.h"
#include "game/items/AppInventoryController.h"
#include "game/level/AmbianceController.h"
#include "game/level/LevelBuilderSingleSections.h"
#include "game/level/SectionDef.h"
#include "game/meta/idle/IdleController.h"
#include "game/meta/leaderboard/LeaderboardController.h"
#include "game/meta/upgrades/UpgradableController.h"
#include "game/meta/upgrades/UpgradableValue.h"
#include "game/meta/upgrades/UpgradeReaders.h"
#include "game/publisher/AnalyticsController.h"
#include "game/publisher/MetaQuill.h"
#include "game/save/SavedDataController.h"
#include "game/toolkit/abtests/ABFeaturesController.h"
#include "game/toolkit/audio/AudioManager.h"
#include "game/toolkit/vibration/VibrationManager.h"
#include "game/tuto/TutoController.h"

namespace horde {

AppScene BuildAppScene(engine::Scene& scene, const GameScene& game, const AppContent& meta,
                       const AppServices& services) {
    using namespace VARN::Toolkit;
    AppScene a;
    a.root = scene.CreateObject("App");

    a.save = a.root->AddComponent<SavedDataController>();
    a.save->dataPath = services.saveFile;
    a.inventory = a.root->AddComponent<VARN::AppCommon::AppInventoryController>();
    a.inventory->savedDataController = a.save->handle<SavedDataController>();

    a.upgrades = a.root->AddComponent<UpgradableController>(&meta.upgrades, services.seed);
    engine::GameObject* readers = scene.CreateObject("UpgradeReaders", a.root);
    a.idleRate = readers->AddComponent<UpgradableFloatValue>(kIdleIncomeUpgrade);
    a.scoreMultiplier = readers->AddComponent<UpgradableFloatValue>(kScoreMultiplierUpgrade);
    // Each warm-up's maximum score follows the multiplier bought so far.
    if (game.stars != nullptr) {
        const engine::Handle<UpgradableFloatValue> mult = a.scoreMultiplier->handle<UpgradableFloatValue>();
        game.stars->scoreMultiplierSource = [mult]() -> std::optional<float> {
            UpgradableFloatValue* v = mult.Get();
            return v != nullptr ? v->GetValue() : std::nullopt;
        };
    }

    a.idle = a.root->AddComponent<IdleController>();
    a.idle->rewardsPerHour = a.idleRate->handle<UpgradableFloatValue>();
    a.idle->wallClock = services.wallClock;
    a.leaderboard = a.root->AddComponent<LeaderboardController>(services.seed);

    a.cohorts = services.seed ? a.root->AddComponent<ABTests::ToolkitABCohortProvider>(*services.seed)
                              : a.root->AddComponent<ABTests::ToolkitABCohortProvider>();
    a.cohorts->cohortsDef = meta.abTests.cohorts;
    a.features = a.root->AddComponent<ABTests::ABFeaturesController>();
    a.features->cohortProvider = a.cohorts->handle<ABTests::IABCohortProvider>();
    a.features->Configure(meta.abTests.features, meta.abTests.cohorts);
    a.quill = a.root->AddComponent<VARN::MetaQuill>(VARN::MetaQuillDef{
        a.cohorts->handle<ABTests::ToolkitABCohortProvider>(), services.preferences, services.analytics});

    a.vibration = a.root->AddComponent<Vibration::VibrationManager>(services.vibration);
    a.audio = a.root->AddComponent<Audio::AudioManager>();
    a.settings = a.root->AddComponent<AppSettings>(
        a.save->handle<SavedDataController>(), a.audio->handle<Audio::AudioManager>(), services.preferences);

    AppControllerDef def;
    def.coreGame = game.core;
    def.savedDataController = a.save->handle<SavedDataController>();
    def.upgradableController = a.upgrades->handle<UpgradableController>();
    def.idleController = a.idle->handle<IdleController>();
    def.leaderboardController = a.leaderboard->handle<LeaderboardController>();
    def.metaDef = &meta.meta;
    def.appInventoryController = a.inventory->handle<VARN::AppCommon::AppInventoryController>();
    def.tutoController = services.tutorial;
    if (def.tutoController == nullptr && meta.tuto) {
        a.tuto = a.root->AddComponent<TutoController>();
        a.tuto->def = &*meta.tuto;
        def.tutoController = a.tuto;
    }
    def.preferences = services.preferences;
    if (LevelBuilderSingleSections* builder = game.levelBuilder) {
        const CoreDef* coreDef = game.core != nullptr ? game.core->def : nullptr;
        const engine::Handle<LevelBuilderSingleSections> h = builder->handle<LevelBuilderSingleSections>();
        def.forceLevelSection = [h, coreDef](const std::string& name) {
            LevelBuilderSingleSections* b = h.Get();
            if (b == nullptr) {
                return;
            }
            b->debugForcedLevel.clear();
            if (name.empty() || coreDef == nullptr) {
                return;
            }
            for (const SectionDef* section : coreDef->progression.sectionDefs) {
                if (section != nullptr && section->name == name) {
                    b->debugForcedLevel.push_back(section);
                    return;
                }
            }
            engine::Log::Warning("No section named " + name + " to force");
        };
    }
    if (AmbianceController* ambiance = game.ambiance) {
        if (const AmbiancesDef* ambiances = ambiance->ambiancesDef()) {
            for (const AmbianceDef& amb : ambiances->ambiances) {
                def.ambianceNames.push_back(amb.name);
            }
        }
        const engine::Handle<AmbianceController> h = ambiance->handle<AmbianceController>();
        def.forceAmbiance = [h](const std::string& name) {
            AmbianceController* c = h.Get();
            if (c == nullptr) {
                return;
            }
            const AmbianceDef* found = nullptr;
            if (const AmbiancesDef* all = c->ambiancesDef(); all != nullptr && !name.empty()) {
                for (const AmbianceDef& amb : all->ambiances) {
                    if (amb.name == name) {
                        found = &amb;
                        break;
                    }
                }
            }
            c->ForceAmbiance(found);
        };
    }
    a.app = a.root->AddComponent<AppController>(std::move(def));

    a.analytics = a.root->AddComponent<AnalyticsController>(game.core);
    a.analytics->app = a.app->handle<AppController>();
    return a;
}

} // namespace horde
