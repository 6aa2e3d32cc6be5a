#pragma once
// A debug spawner for test scenes: key O spawns one zombie, key P ten, key K kills the zombie
// nearest to the world origin; with `handleHits`, a primary click deals 1 damage to the body
// part under the pointer (the nearest hit within 200 m whose collider carries a ZombieBodyPart).
// Random spawns fall uniformly in [0, spawnRadius] metres and [0, 2pi] around `spawnPos`, at
// its height, with no target (the zombies walk to the main camera).
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <array>
#include <string>

namespace horde {

class ZombiesController;

class TestZombiesController : public engine::Component {
public:
    std::string zombieTemplate;
    engine::Handle<engine::GameObject> spawnPos;
    float spawnRadius = 10.0f;
    engine::Handle<ZombiesController> zombiesController;
    bool handleHits = false;

    void SpawnRandomZombie();
    void SpawnNZombies(int count);
    // Kills the listed zombie nearest to the world origin; false when there is none.
    bool KillNearestToOrigin();
    // The body-part hit of a click at `screen` (pixels) through the main camera; false on a miss.
    bool HitAtScreenPoint(const glm::vec2& screen);

    void Update() override;

private:
    std::array<engine::RaycastHit, 256> hits_{};
};

} // namespace horde
