/*
 * Answers the selectors' questions from the physics scene. Ground casts go to the physics world,
 * while closest points and bounds come from the collider that VolumeOf picks for a zone. A zone
 * without a collider has no bounds and counts as far from every point.
 */
#include "game/zombies/spawning/PhysicsSpawnWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "game/zombies/spawning/ZombieSpawnZone.h"

namespace horde {

namespace {
// The collider assigned to the zone wins over one on its own object; null when there is neither.
const engine::Collider* VolumeOf(const ZombieSpawnZone& zone) {
    const engine::Collider* c = zone.zone.Get();
    return c ? c : zone.GetComponent<engine::Collider>();
}
} // namespace

bool PhysicsSpawnWorld::CastGround(const glm::vec3& origin, float radius, float maxDistance,
                                   SpawnGroundHit& hit) const {
    engine::RaycastHit h;
    // The config's groundMask is not applied here, so a hit on another layer is still returned and
    // GroundTest then rejects it.
    const engine::LayerMask mask = ~engine::LayerBit(engine::kLayerIgnoreRaycast);
    auto& physics = engine::PhysicsWorld::Get(scene_);
    // A sphere of radius 0 is a ray.
    const bool found = radius > 0.0f ? physics.SphereCast(origin, radius, {0.0f, -1.0f, 0.0f}, h, maxDistance,
                                                          mask, engine::QueryTriggers::Ignore)
                                     : physics.Raycast(origin, {0.0f, -1.0f, 0.0f}, h, maxDistance, mask,
                                                       engine::QueryTriggers::Ignore);
    if (!found) {
        return false;
    }
    hit.point = h.point;
    const engine::GameObject* go = h.gameObject();
    // -1 marks a hit without an object, which GroundTest refuses.
    hit.layer = go ? go->layer() : -1;
    return true;
}

glm::vec3 PhysicsSpawnWorld::ClosestPointOnZone(const ZombieSpawnZone& zone, const glm::vec3& q) const {
    const engine::Collider* c = VolumeOf(zone);
    // The far offset makes a zone without a volume fail InsideAnyZone's distance test.
    return c ? c->ClosestPoint(q) : q + glm::vec3(1e6f);
}

bool PhysicsSpawnWorld::ZoneBounds(const ZombieSpawnZone& zone, SpawnZoneBounds& bounds) const {
    const engine::Collider* c = VolumeOf(zone);
    if (c == nullptr) {
        return false;
    }
    const engine::Bounds b = c->bounds();
    bounds.center = b.center;
    bounds.extents = b.extents;
    return true;
}

} // namespace horde
