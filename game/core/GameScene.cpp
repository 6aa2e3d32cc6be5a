#include "game/core/GameScene.h"

#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "game/core/CamController.h"
#include "game/core/ContentLoader.h"
#include "game/core/CoreController.h"
#include "game/core/KillScorer.h"
#include "game/core/ScoreController.h"
#include "game/core/StarsManager.h"
#include "game/core/TimeManager.h"
#include "game/core/VirtualCamera.h"
#include "game/core/goals/GoalManager.h"
#include "game/core/goals/GoalUIRouter.h"
#include "game/core/goals/UIGoalWidgets.h"
#include "game/health/FXDamageablePlayer.h"
#include "game/items/ItemCatalogProvider.h"
#include "game/items/ItemObjects.h"
#include "game/level/AmbianceController.h"
#include "game/level/LevelBuilderSingleSections.h"
#include "game/player/WeaponContentSetup.h"
#include "game/player/weapons/CombatContent.h"
#include "game/toolkit/pooling/PoolsManager.h"
#include "game/zombies/BloodDecals.h"
#include "game/zombies/ZombieContent.h"
#include "game/zombies/ZombieLayers.h"
#include "game/zombies/ZombieTemplates.h"

namespace horde {

namespace {
// One registry shared by every scene built here. It is a function-local static because the router
// keeps only a pointer to it, which must stay valid as long as any router uses it.
const GoalHUDRegistry& DefaultGoalHUDRegistry() {
    static const GoalHUDRegistry registry{{
        {UIGoalKillCount::kTypeName, "UIGoalKillCount"},
        {UIGoalTimer::kTypeName, "UIGoalTimer"},
    }};
    return registry;
}
} // namespace

GameScene BuildGameScene(engine::Scene& scene, const CoreDef& def, std::optional<uint64_t> seed,
                         const ZombieLibrary* zombies) {
    GameScene g;
    g.root = scene.CreateObject("Game");
    g.root->AddComponent<CoreDefProvider>(&def);
    if (zombies != nullptr) {
        RegisterZombieLayers();
        if (!VARN::Toolkit::Pooling::PoolsManager::HasInstance()) {
            scene.CreateObject("Pools", g.root)->AddComponent<VARN::Toolkit::Pooling::PoolsManager>();
        }
        // Damage listeners play their hit, death and heal effects through the pooled effects.
        scene.CreateObject("FxPlayer", g.root)->AddComponent<VARN::Toolkit::FXDamageablePlayer>();
        g.zombieTemplates = scene.CreateObject("ZombieTemplates", g.root)->AddComponent<ZombieTemplates>();
        RegisterZombieTemplates(*zombies, *g.zombieTemplates);
    }
    g.timeManager = scene.CreateObject("TimeManager", g.root)->AddComponent<TimeManager>();
    // The game steps physics once per 60 Hz frame at normal speed; bullet time keeps that
    // rate in real time by shrinking the step with the scale.
    g.timeManager->defaultFixedTimestep = 1.0f / 60.0f;
    g.ambiance = scene.CreateObject("Ambiance", g.root)->AddComponent<AmbianceController>();
    g.score = scene.CreateObject("Score", g.root)->AddComponent<ScoreController>();
    g.stars = scene.CreateObject("Stars", g.root)->AddComponent<StarsManager>();

    engine::GameObject* canvas = scene.CreateObject("Canvas", g.root);
    g.goalRouter = canvas->AddComponent<GoalUIRouter>();
    g.goalRouter->canvasParent = canvas;
    g.goalRouter->registry = &DefaultGoalHUDRegistry();
    g.goalManager = scene.CreateObject("GoalManager", g.root)->AddComponent<GoalManager>();
    g.goalManager->uiRouter = g.goalRouter->handle<GoalUIRouter>();

    g.cam = scene.CreateObject("CamRig", g.root)->AddComponent<CamController>();
    g.fpCam = scene.CreateObject("FirstPersonCamera", g.root)->AddComponent<VirtualCamera>();
    g.levelBuilder = scene.CreateObject("LevelBuilder", g.root)->AddComponent<LevelBuilderSingleSections>();
    g.dynamicCont = scene.CreateObject("Dynamic", g.root);

    engine::GameObject* coreObject = scene.CreateObject("Core", g.root);
    g.core = coreObject->AddComponent<CoreController>(&def, seed);
    g.core->cam = g.cam;
    g.core->fpCam = g.fpCam;
    g.core->scoreController = g.score;
    g.core->goalManager = g.goalManager;
    g.core->dynamicCont = g.dynamicCont;
    g.core->levelBuilder = g.levelBuilder;
    g.core->starsManager = g.stars;
    // Blood the shots leave on walls and floors, wiped with each new level.
    auto* decals = scene.CreateObject("BloodDecals", g.root)->AddComponent<BloodDecals>();
    g.core->onWarmup.Connect([h = decals->handle<BloodDecals>()] {
        if (BloodDecals* d = h.Get()) {
            d->Clear();
        }
    });
    g.scorer = g.score->gameObject().AddComponent<KillScorer>(
        g.core, ScoreRule(def.score, zombies != nullptr ? ZombieScoreInfos(*zombies)
                                                        : std::map<std::string, ZombieScoreInfo>{}));
    g.stars->scoreRule = &g.scorer->rule();
    return g;
}

GameScene BuildGameScene(engine::Scene& scene, const GameContent& content, std::optional<uint64_t> seed) {
    GameScene g = BuildGameScene(scene, content.core, seed, &content.zombies);
    // The sun the ambiances turn and colour.
    engine::GameObject* sun = scene.CreateObject("Sun", g.root);
    sun->transform().SetRotation(glm::quat(glm::radians(glm::vec3(50.0f, -30.0f, 0.0f))));
    g.ambiance->dirLight = engine::Handle<engine::render::Light>::From(
        sun->AddComponent<engine::render::Light>(engine::render::LightDef{.castShadows = true}));
    g.ambiance->Setup(&content.ambiances, content.templates.get());
    // Pickups and item models come from the same templates; loot and equipment find the items.
    scene.AddSystem<ItemTemplateSource>(content.templates.get());
    scene.CreateObject("Items", g.root)->AddComponent<ItemCatalogProvider>()->catalog = content.items.get();
    // The weapon models the equipment builds, and the bullets, casings and grenades they use.
    if (content.combat != nullptr) {
        UseWeaponContent(scene, g.root, *content.combat);
    }
    return g;
}

} // namespace horde
