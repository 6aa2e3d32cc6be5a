#pragma once
// The spawn selectors' geometry answered by the scene's physics world: a downward sphere cast
// against every layer but "Ignore Raycast" (triggers ignored), and the zones' colliders for
// closest points and bounds.
#include "game/zombies/spawning/SpawnWorld.h"

namespace engine {
class Scene;
}

namespace horde {

class PhysicsSpawnWorld : public ISpawnWorld {
public:
    explicit PhysicsSpawnWorld(engine::Scene& scene) : scene_(scene) {}
    bool CastGround(const glm::vec3& origin, float radius, float maxDistance,
                    SpawnGroundHit& hit) const override;
    glm::vec3 ClosestPointOnZone(const ZombieSpawnZone& zone, const glm::vec3& q) const override;
    bool ZoneBounds(const ZombieSpawnZone& zone, SpawnZoneBounds& bounds) const override;

private:
    engine::Scene& scene_;
};

} // namespace horde
