#include "game/zombies/spawning/ZombiesSpawner.h"

#include "engine/scene/GameObject.h"

namespace horde {

void ZombiesSpawner::Setup(engine::Transform* player, engine::Transform* arena,
                           const ZombieSpawnConfig& settings, ZombieSpawnFlowType flow,
                           const std::vector<ZombieWeight>& zombies, int zombieCount) {
    player_ = player ? player->gameObject().handle() : engine::Handle<engine::GameObject>{};
    arena_ = arena ? arena->gameObject().handle() : engine::Handle<engine::GameObject>{};
    settings_ = settings;
    flow_ = flow;
    zombies_ = zombies;
    zombieCount_ = zombieCount;
    ++setupCount_;
}

} // namespace horde
