#pragma once
// Builds the game scene the core controller runs in: the configuration provider at the root,
// the time manager, ambiance, score (and what earns it), stars, goals and their widget router, the camera
// rigs, the level builder, the container of each game's objects and the core controller itself.
//
//   GameScene game = BuildGameScene(scene, content.core, seed);
//   game.core->Warmup(0); game.core->Go();
#include "game/core/CoreDef.h"

#include <cstdint>
#include <optional>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace horde {

class AmbianceController;
class CamController;
class CoreController;
class GoalManager;
class GoalUIRouter;
class KillScorer;
class LevelBuilderSingleSections;
class ScoreController;
class StarsManager;
class TimeManager;
class VirtualCamera;
class ZombieTemplates;
struct ZombieLibrary;

struct GameContent;

struct GameScene {
    engine::GameObject* root = nullptr;
    engine::GameObject* dynamicCont = nullptr;
    CoreController* core = nullptr;
    GoalManager* goalManager = nullptr;
    GoalUIRouter* goalRouter = nullptr;
    TimeManager* timeManager = nullptr;
    ScoreController* score = nullptr;
    KillScorer* scorer = nullptr; // earns the score; its rule also sets the stars' maximum
    StarsManager* stars = nullptr;
    CamController* cam = nullptr;
    VirtualCamera* fpCam = nullptr;
    LevelBuilderSingleSections* levelBuilder = nullptr;
    AmbianceController* ambiance = nullptr;
    ZombieTemplates* zombieTemplates = nullptr; // null without a zombie library
};

// `def` (and `zombies`, when given) must outlive the scene. Without a seed the core seeds
// itself from the clock. With a zombie library the scene also gets the object pools and the
// zombie templates, so the sections' spawners can create zombies.
GameScene BuildGameScene(engine::Scene& scene, const CoreDef& def, std::optional<uint64_t> seed,
                         const ZombieLibrary* zombies = nullptr);
// The same from loaded content, with its zombies, the ambiances, their sun light and the
// section templates wired in; `content` must outlive the scene.
GameScene BuildGameScene(engine::Scene& scene, const GameContent& content, std::optional<uint64_t> seed);

} // namespace horde
