#pragma once
// The geometry a zone selector needs from the world, behind one small interface so that the
// selection rules do not depend on how the world answers them.
//
//   CastGround          sphere cast straight down from `origin` (radius, max distance) against
//                       every layer except "Ignore Raycast"; true with the contact point and
//                       the layer of the object hit, false when nothing is hit.
//   ClosestPointOnZone  the point of the zone's volume closest to `q` (q itself when inside);
//                       a zone without a volume answers a point far away (never inside).
//   ZoneBounds          the world axis-aligned bounds of the zone's volume; false without one.
//
// The game's implementation over the engine physics is PhysicsSpawnWorld.
#include <glm/glm.hpp>

namespace horde {

class ZombieSpawnZone;

struct SpawnGroundHit {
    glm::vec3 point{0.0f};
    int layer = 0;
};

struct SpawnZoneBounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f}; // half sizes
};

class ISpawnWorld {
public:
    virtual ~ISpawnWorld() = default;
    virtual bool CastGround(const glm::vec3& origin, float radius, float maxDistance,
                            SpawnGroundHit& hit) const = 0;
    virtual glm::vec3 ClosestPointOnZone(const ZombieSpawnZone& zone, const glm::vec3& q) const = 0;
    virtual bool ZoneBounds(const ZombieSpawnZone& zone, SpawnZoneBounds& bounds) const = 0;
};

} // namespace horde
