#pragma once
// The zombie registry of a section: creates its zombies, lists the live ones and reports each
// death.
//
//   Zombie* z = registry->SpawnZombie("Walker", position, playerObject);  // null when it cannot
//   registry->onZombieDie.Subscribe(...);       // every death, in death order
//   registry->onAllZombiesDied.Subscribe(...);  // when a death empties the list
//   registry->Clear();                          // removes the zombies left; no notification
//
// SpawnZombie builds the named template (ZombieTemplates) under `spawnCont` (this object when
// unset), sets it up with `zombiesHpMult` and the target, names it "<template>_<zCount>", sets
// up its culling with the main camera, places it and lists it. An unknown template, or one
// without a Zombie component, logs an error and creates nothing; a template whose zombie has no
// Damageable is refused with a warning (once per template), since it could never die. Zombies
// come from the object pools and go back to them when cleared.
//
// AddZombie lists an object made elsewhere (tools, tests); a Zombie on it is followed to its
// death like a spawned one.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/toolkit/random/Random.h"

#include <glm/glm.hpp>
#include <set>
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
    // Generator handed to the zombies for their set-up draws (the game's shared one when null).
    VARN::Toolkit::Random* rng = nullptr;

    engine::Event<engine::GameObject*> onZombieDie; // the dead zombie's object
    engine::Event<> onAllZombiesDied;

    void Awake() override;

    Zombie* SpawnZombie(const std::string& zombieTemplate, const glm::vec3& position,
                        engine::GameObject* target);
    // Lists an object; null or an already listed one is ignored. Counts in zCount.
    void AddZombie(engine::GameObject* zombie);
    // Unlists the zombie and raises onZombieDie (also for one that was not listed); raises
    // onAllZombiesDied when this removal emptied the list.
    void RemoveZombie(engine::GameObject* zombie);
    void RemoveZombie(Zombie* zombie);
    // Releases every listed zombie that still exists and empties the list, without notifying.
    void Clear();
    // Deactivates every listed zombie's object.
    void DisableAllZombies();
    // Kills every listed zombie through its health.
    void DebugKillAllZombies();

    // The listed zombies' objects, in spawn order (entries may read null once destroyed).
    const std::vector<engine::Handle<engine::GameObject>>& ActiveZombies() const { return active_; }
    // The Zombie of entry i (null for a bare object or a destroyed one).
    Zombie* ZombieAt(size_t i) const;
    int ActiveCount() const { return static_cast<int>(active_.size()); }

private:
    void List(engine::GameObject& object, Zombie* zombie);

    std::vector<engine::Handle<engine::GameObject>> active_;
    std::vector<engine::Handle<Zombie>> zombies_; // parallel to active_
    std::vector<engine::Subscription> deathSubs_; // parallel to active_
    std::set<std::string> warnedNoHealth_;
};

} // namespace horde
