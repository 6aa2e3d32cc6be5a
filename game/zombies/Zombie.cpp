#include "game/zombies/Zombie.h"

namespace horde {

void Zombie::Setup(float /*hpRatio*/, engine::GameObject* target) {
    moveTarget_ = target ? target->handle() : engine::Handle<engine::GameObject>{};
    dead_ = false;
}

void Zombie::Kill() {
    if (dead_) {
        return;
    }
    dead_ = true;
    onDie.Invoke(*this);
}

} // namespace horde
