#pragma once
// Pacing of a wave's spawning.
//
//   Initialize(spawner, totalZombieCount, config)  resets the timer so the first timed spawn may
//       come on the first Tick, creates the zone selector for config.zoneMode over the zones
//       the spawner gathers now (not refreshed during the wave), then makes the initial burst:
//       one attempt per burst slot, a failed point dropping that slot. The burst ignores the
//       cooldown and maxAliveZombies.
//   Tick()   at most one timed spawn: not before `cooldown` game seconds since the last one,
//            not while maxAliveZombies are alive, and only when the selector finds a point (a
//            failed frame leaves the timer as it was).
//   Reset()  the timer (and the fixed-count tally) back to their initial values; no spawn.
//   ZoneSelector()  the selector made at Initialize (null before); also used for teleports.
//
// The spawner and the config are borrowed: both outlive the flow.
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/zombies/spawning/IZoneSelector.h"
#include "game/zombies/spawning/ZombieSpawnConfig.h"

#include <memory>

namespace horde {

// What a flow needs from its spawner (ZombiesSpawner implements it).
class IZombieSpawnHost {
public:
    virtual ~IZombieSpawnHost() = default;
    // Zombies currently listed by the registry (burst, timed and tutorial spawns alike).
    virtual int CurrentAliveCount() const = 0;
    // Creates one zombie at `position`; false when nothing was created (no template to draw).
    virtual bool SpawnOneZombie(const glm::vec3& position) = 0;
    virtual std::unique_ptr<IZoneSelector> CreateZoneSelector(const ZombieSpawnConfig& cfg) const = 0;
    virtual SpawnZoneList GetApplicableZones() const = 0;
    virtual engine::Handle<engine::GameObject> PlayerTransform() const = 0;
    virtual engine::Handle<engine::GameObject> ArenaTransform() const = 0;
    // Scaled game time in seconds.
    virtual double GameTime() const = 0;
};

class IZombieSpawnFlow {
public:
    virtual ~IZombieSpawnFlow() = default;
    virtual void Initialize(IZombieSpawnHost& spawner, int totalZombieCount,
                            const ZombieSpawnConfig& config) = 0;
    virtual void Tick() = 0;
    virtual void Reset() = 0;
    virtual IZoneSelector* ZoneSelector() const = 0;
};

// Shared by the two flows.
class SpawnFlowBase : public IZombieSpawnFlow {
public:
    IZoneSelector* ZoneSelector() const override { return zoneSelector_.get(); }
    double lastSpawnTime() const { return lastSpawnTime_; }

protected:
    void InitializeCommon(IZombieSpawnHost& spawner, const ZombieSpawnConfig& config);
    void Burst(int attempts);
    // One timed spawn when the cooldown, the alive cap and the selector allow it; true when a
    // zombie was created.
    bool TryTimedSpawn();
    void ResetTimer();

    IZombieSpawnHost* spawner_ = nullptr;
    const ZombieSpawnConfig* config_ = nullptr;
    double lastSpawnTime_ = 0.0;
    std::unique_ptr<IZoneSelector> zoneSelector_;
};

} // namespace horde
