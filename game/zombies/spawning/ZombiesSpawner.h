#pragma once
// The zombie spawner of a section, on the same object as its registry (ZombiesController).
//
// Per wave, the core controller calls Setup and enables the spawner; every frame while enabled
// the flow may spawn one zombie and one straggler beyond teleportRadius is brought back into a
// zone; on goal completion the core disables it.
//
//   Setup(player, arena, config, flowType, weights, totalCount)
//       stores the wave's settings (the config is copied), logs a warning naming the config for
//       every setting that cannot spawn anything (no zone, no usable weight, counts <= 0...),
//       then replaces the flow with a new FixedCount or Continuous flow, which makes its initial
//       burst. Any other flow type logs the error "Unknown spawn flow type", keeps the previous
//       flow and returns false.
//   SpawnOneZombie(position)  draws a template by weight and has the registry create it there,
//       targeting the player; false when nothing was created.
//   GetRandomZombie()         the drawn template's name, or null ("No zombie weights defined.
//       Returning null." when the list is empty; silently null when no weight is positive).
//   GetApplicableZones()      active spawn zones of the scene passing the config's filter.
//   CreateZoneSelector(cfg)   the selector for cfg.zoneMode (WeightedZone for unknown values).
//   CheckTeleportZombies()    moves the first listed zombie farther than teleportRadius from the
//       player to a new point of the flow's selector ("Teleport zombie <name>"); one per frame.
//   SpawnAtTutoPositions(root, id)  one zombie at every ZombieTutoSpawnPos below `root`
//       (inactive included) with that id, at its exact position; returns how many were made.
//
// Geometry comes from the physics world unless a test sets its own (SetWorld); draws come from
// the game's shared generator unless one is given (SetRandom).
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/toolkit/random/Random.h"
#include "game/zombies/spawning/IZombieSpawnFlow.h"
#include "game/zombies/spawning/SpawnWorld.h"
#include "game/zombies/spawning/ZombieSpawnConfig.h"
#include "game/zombies/spawning/ZombieWeight.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace horde {

class Zombie;
class ZombiesController;

class ZombiesSpawner : public engine::Component, public IZombieSpawnHost {
public:
    ZombiesSpawner();
    ~ZombiesSpawner() override;

    bool Setup(engine::Transform* player, engine::Transform* arena, const ZombieSpawnConfig& config,
               ZombieSpawnFlowType flowType, const std::vector<ZombieWeight>& zombieWeights, int totalCount);

    bool SpawnOneZombie(const glm::vec3& position) override;
    const std::string* GetRandomZombie();
    SpawnZoneList GetApplicableZones() const override;
    std::unique_ptr<IZoneSelector> CreateZoneSelector(const ZombieSpawnConfig& cfg) const override;
    void CheckTeleportZombies();
    bool TeleportZombie(engine::GameObject& zombie);
    int SpawnAtTutoPositions(engine::GameObject& root, const std::string& id);

    // IZombieSpawnHost
    int CurrentAliveCount() const override;
    engine::Handle<engine::GameObject> PlayerTransform() const override { return playerTransform_; }
    engine::Handle<engine::GameObject> ArenaTransform() const override { return arenaTransform_; }
    double GameTime() const override;

    void Awake() override;
    void Update() override;

    // The wave's settings (null config before the first Setup).
    const ZombieSpawnConfig* config() const { return config_.get(); }
    const std::vector<ZombieWeight>& zombieWeights() const { return zombieWeights_; }
    int totalZombieCount() const { return totalZombieCount_; }
    IZombieSpawnFlow* spawnFlow() const { return spawnFlow_.get(); }
    // The last wave's settings as handed in (a default config before the first Setup).
    const ZombieSpawnConfig& settings() const;
    ZombieSpawnFlowType flow() const { return lastFlowType_; }
    int zombieCount() const { return totalZombieCount_; }
    // Zombies this spawner created since the last Setup (burst, timed and tutorial draws).
    int spawnedThisWave() const { return spawnedThisWave_; }
    ZombiesController* zombiesController() const;

    void SetWorld(std::unique_ptr<ISpawnWorld> world);
    void SetRandom(VARN::Toolkit::Random* rng);
    VARN::Toolkit::Random& random() const;

private:
    void WarnAboutSettings(ZombieSpawnFlowType flowType, int zoneCount) const;

    std::vector<ZombieWeight> zombieWeights_;
    engine::Handle<engine::GameObject> playerTransform_;
    engine::Handle<engine::GameObject> arenaTransform_;
    std::shared_ptr<const ZombieSpawnConfig> config_;
    std::shared_ptr<const ZombieSpawnConfig> flowConfig_; // the one the current flow was made with
    std::unique_ptr<IZombieSpawnFlow> spawnFlow_;
    mutable engine::Handle<ZombiesController> zombiesController_;
    int totalZombieCount_ = 0;
    int spawnedThisWave_ = 0;
    ZombieSpawnFlowType lastFlowType_ = ZombieSpawnFlowType::None;
    bool weightsUsable_ = false;
    mutable std::unique_ptr<ISpawnWorld> world_; // the physics world's answers unless a test sets one
    VARN::Toolkit::Random* rng_ = nullptr;
};

} // namespace horde
