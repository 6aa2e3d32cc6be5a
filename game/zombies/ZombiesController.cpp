#include "game/zombies/ZombiesController.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace horde {

void ZombiesController::AddZombie(engine::GameObject* zombie) {
    if (zombie == nullptr) {
        return;
    }
    const auto h = zombie->handle();
    if (std::find(active_.begin(), active_.end(), h) != active_.end()) {
        return;
    }
    active_.push_back(h);
    ++zCount;
}

void ZombiesController::RemoveZombie(engine::GameObject* zombie) {
    const auto h = zombie ? zombie->handle() : engine::Handle<engine::GameObject>{};
    auto it = std::find(active_.begin(), active_.end(), h);
    if (zombie == nullptr || it == active_.end()) {
        engine::Log::Warning("ZombiesController.RemoveZombie: zombie not registered.");
        return;
    }
    active_.erase(it);
    onZombieDie.Invoke(zombie);
    if (active_.empty()) {
        onAllZombiesDied.Invoke();
    }
}

void ZombiesController::Clear() {
    auto copy = active_;
    for (const auto& h : copy) {
        if (engine::GameObject* go = h.Get()) {
            scene().Destroy(go);
        }
    }
    active_.clear();
}

int ZombiesController::ActiveCount() const {
    return static_cast<int>(active_.size());
}

} // namespace horde
