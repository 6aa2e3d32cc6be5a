#pragma once
// Where, on valid ground, a zombie may appear now.
//
//   Initialize(zones, player, arena, config)  stores them; no other effect. The zone list is the
//                                             one gathered for the wave; destroyed zones are
//                                             skipped. The config is borrowed and must outlive
//                                             the selector.
//   TryGetSpawnPoint(position)                true with a ground point; false (position = 0)
//                                             when no valid point was found, or before
//                                             Initialize, or without a player. Each call draws
//                                             new candidates and is bounded by a fixed count.
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/toolkit/random/Random.h"
#include "game/zombies/spawning/SpawnWorld.h"
#include "game/zombies/spawning/ZombieSpawnConfig.h"

#include <glm/glm.hpp>
#include <vector>

namespace horde {

class ZombieSpawnZone;
using SpawnZoneList = std::vector<engine::Handle<ZombieSpawnZone>>;

class IZoneSelector {
public:
    virtual ~IZoneSelector() = default;
    virtual void Initialize(SpawnZoneList availableZones, engine::Handle<engine::GameObject> playerTransform,
                            engine::Handle<engine::GameObject> arenaTransform,
                            const ZombieSpawnConfig* config) = 0;
    virtual bool TryGetSpawnPoint(glm::vec3& position) = 0;
};

// Fields and tests shared by the four selectors. `world` and `rng` are borrowed from the
// spawner that creates the selector and outlive it.
class ZoneSelectorBase : public IZoneSelector {
public:
    ZoneSelectorBase(const ISpawnWorld& world, VARN::Toolkit::Random& rng) : world_(world), rng_(rng) {}

    void Initialize(SpawnZoneList availableZones, engine::Handle<engine::GameObject> playerTransform,
                    engine::Handle<engine::GameObject> arenaTransform,
                    const ZombieSpawnConfig* config) override;

    const SpawnZoneList& zones() const { return zones_; }

protected:
    // Sphere cast down from p + checkGroundStartY; valid when it hits an object of a layer in
    // groundMask. `ground` receives the contact point.
    bool GroundTest(const glm::vec3& p, glm::vec3& ground) const;
    // True when (p.x, zone height, p.z) lies inside a zone's volume or within 0.1 of it.
    bool InsideAnyZone(const glm::vec3& p) const;
    // A point on the ring around the player at height 0 (distance drawn before the angle).
    glm::vec3 RingCandidate(const glm::vec3& playerPos);
    // Up to 10 candidates in the zone's bounding box (x drawn before z, at the box centre's
    // height); true with the first that passes the selector's IsPointValid.
    bool TryGetPointInZone(const ZombieSpawnZone& zone, glm::vec3& point);
    virtual bool IsPointValid(const glm::vec3& /*p*/, glm::vec3& /*ground*/) { return false; }

    bool PlayerPosition(glm::vec3& out) const;
    // The arena's position, the world origin when the arena is gone.
    glm::vec3 ArenaPosition() const;

    const ISpawnWorld& world_;
    VARN::Toolkit::Random& rng_;
    SpawnZoneList zones_;
    engine::Handle<engine::GameObject> playerTransform_;
    engine::Handle<engine::GameObject> arenaTransform_;
    const ZombieSpawnConfig* config_ = nullptr;
};

} // namespace horde
