/*
 * Answers ground casts and zone queries from plain containers that a test fills in: slabs for the
 * ground and one box per zone pointer. A cast finds a slab first and only then applies
 * forcedContact, so the override moves a hit but cannot create one. The cast counter lets a test
 * measure how many attempts a selector makes.
 */
#pragma once
// A world of flat ground slabs and box-shaped zones, enough to exercise the zone selectors
// without a physics engine.
#include "game/zombies/spawning/SpawnWorld.h"
#include "game/zombies/spawning/ZombieSpawnZone.h"

#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <vector>

namespace horde::testing {

// The second component of min and max is world z, not height.
struct GroundSlab {
    glm::vec2 min{-100.0f};
    glm::vec2 max{100.0f};
    float height = 0.0f;
    int layer = 0;
};

class FakeSpawnWorld : public ISpawnWorld {
public:
    std::vector<GroundSlab> ground{GroundSlab{}};
    std::map<const ZombieSpawnZone*, SpawnZoneBounds> boxes;
    std::optional<glm::vec3> forcedContact; // every ground hit lands here when set
    mutable int casts = 0;

    // Picks the highest slab at or below the origin and within reach. From y = 5, slabs at 0, 3
    // and 8 give 3. The layer is only reported, so the caller must apply its own mask.
    bool CastGround(const glm::vec3& origin, float /*radius*/, float maxDistance,
                    SpawnGroundHit& hit) const override {
        // Counted before the search, so misses count too.
        ++casts;
        const GroundSlab* best = nullptr;
        for (const GroundSlab& s : ground) {
            const bool over =
                origin.x >= s.min.x && origin.x <= s.max.x && origin.z >= s.min.y && origin.z <= s.max.y;
            if (over && s.height <= origin.y && s.height >= origin.y - maxDistance &&
                (best == nullptr || s.height > best->height)) {
                best = &s;
            }
        }
        if (best == nullptr) {
            return false;
        }
        hit.point = forcedContact ? *forcedContact : glm::vec3(origin.x, best->height, origin.z);
        hit.layer = best->layer;
        return true;
    }

    glm::vec3 ClosestPointOnZone(const ZombieSpawnZone& zone, const glm::vec3& q) const override {
        auto it = boxes.find(&zone);
        if (it == boxes.end()) {
            // A zone without a box answers with a very distant point, so no query point looks
            // close to it.
            return q + glm::vec3(1e6f);
        }
        // A point inside the box comes back unchanged, so zero distance means inside.
        return glm::clamp(q, it->second.center - it->second.extents, it->second.center + it->second.extents);
    }

    bool ZoneBounds(const ZombieSpawnZone& zone, SpawnZoneBounds& bounds) const override {
        auto it = boxes.find(&zone);
        if (it == boxes.end()) {
            return false;
        }
        bounds = it->second;
        return true;
    }
};

} // namespace horde::testing
