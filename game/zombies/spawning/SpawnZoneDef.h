#pragma once
// An authored spawn zone of a section: a box volume with its density, id and type.
//
//   ZombieSpawnZone* z = BuildSpawnZone(scene, sectionRoot, def);
//
// The volume is a trigger box on the "Ignore Raycast" layer, so it neither blocks anything nor
// answers the spawn ground test.
#include "game/zombies/spawning/ZombieSpawnTypes.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace horde {

class ZombieSpawnZone;

struct SpawnZoneDef {
    glm::vec3 position{0.0f}; // box centre, in the section's space
    glm::vec3 size{10.0f, 2.0f, 10.0f};
    float density = 1.0f;
    std::string zoneId;
    ZombieSpawnZoneType type = ZombieSpawnZoneType::Default;
};
template <class V> void visit(SpawnZoneDef& r, V& v) {
    v("position", r.position);
    v("size", r.size);
    v("density", r.density);
    v("zoneId", r.zoneId);
    v("type", r.type);
}

ZombieSpawnZone* BuildSpawnZone(engine::Scene& scene, engine::GameObject* parent, const SpawnZoneDef& def);

} // namespace horde
