#pragma once
// The zombie registry of a section: creates its zombies, lists the live ones and reports each
// death.
//
//   Zombie* z = registry->SpawnZombie("Walker", position, playerObject);  // null when it cannot
//   registry->onZombieDie.Subscribe(...);       // every death, in death order
//   registry->onAllZombiesDied.Subscribe(...);  // when a death empties the list
//   registry->Clear();                          // destroys the zombies left; no notification
//
// SpawnZombie builds the named template (ZombieTemplates) under `spawnCont` (this object when
// unset), sets it up with `zombiesHpMult` and the target, names it "<template>_<zCount>", places
// it and lists it. An unknown template, or one without a Zombie component, logs an error and
// creates nothing.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/toolkit/random/Random.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace horde {

class Zombie;

class ZombiesController : public engine::Component {
public:
    engine::Handle<engine::GameObject> cullingCamera; // authored; the registry does not use it
    engine::Handle<engine::GameObject> spawnCont;     // parent of the zombies; this object when unset
    float zombiesHpMult = 1.0f;
    int zCount = 0; // zombies created so far (used in names)

    engine::Event<engine::GameObject*> onZombieDie; // the dead zombie's object (null for none)
    engine::Event<> onAllZombiesDied;

    Zombie* SpawnZombie(const std::string& zombieTemplate, const glm::vec3& position,
                        engine::GameObject* target);
    // Unlists the zombie and raises onZombieDie (also for a zombie that was not listed); raises
    // onAllZombiesDied when this removal emptied the list.
    void RemoveZombie(Zombie* zombie);
    // Destroys every listed zombie that still exists and empties the list, without notifying.
    void Clear();
    // Deactivates every listed zombie's object.
    void DisableAllZombies();
    void DebugKillAllZombies();

    const std::vector<engine::Handle<Zombie>>& ActiveZombies() const { return active_; }
    int ActiveCount() const { return static_cast<int>(active_.size()); }

private:
    std::vector<engine::Handle<Zombie>> active_;
    std::vector<engine::Subscription> deathSubs_; // parallel to active_
};

} // namespace horde
