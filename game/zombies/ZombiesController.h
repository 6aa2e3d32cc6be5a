#pragma once
// The zombie registry of a section: the zombies alive and the notification of each death.
//
//   registry->AddZombie(zombieObject);    // the spawner registers what it created
//   registry->RemoveZombie(zombieObject); // a death: onZombieDie, then onAllZombiesDied if none left
//   registry->Clear();                    // destroys the zombies left, no notification
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace horde {

class ZombiesController : public engine::Component {
public:
    float zombiesHpMult = 1.0f;
    int zCount = 0; // zombies registered so far

    engine::Event<engine::GameObject*> onZombieDie;
    engine::Event<> onAllZombiesDied;

    // Registers a live zombie; null or an already listed one is ignored.
    void AddZombie(engine::GameObject* zombie);
    // Reports a listed zombie's death; an unlisted one logs a warning and changes nothing,
    // so a zombie can never be counted dead twice.
    void RemoveZombie(engine::GameObject* zombie);
    void Clear();
    int ActiveCount() const;

private:
    std::vector<engine::Handle<engine::GameObject>> active_;
};

} // namespace horde
