#include "game/zombies/ZombiesController.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieTemplates.h"

#include <algorithm>

namespace horde {

Zombie* ZombiesController::SpawnZombie(const std::string& zombieTemplate, const glm::vec3& position,
                                       engine::GameObject* target) {
    const ZombieTemplates* templates = ZombieTemplates::Instance();
    if (templates == nullptr) {
        engine::Log::Error("No zombie templates loaded; cannot spawn " + zombieTemplate);
        return nullptr;
    }
    engine::GameObject* parent = spawnCont.Get() ? spawnCont.Get() : &gameObject();
    engine::GameObject* go = templates->Instantiate(scene(), zombieTemplate, parent);
    if (go == nullptr) {
        return nullptr;
    }
    Zombie* zombie = go->GetComponent<Zombie>();
    if (zombie == nullptr) {
        engine::Log::Error("Zombie template " + zombieTemplate + " has no Zombie component");
        scene().Destroy(go);
        return nullptr;
    }
    zombie->Setup(zombiesHpMult, target);
    go->SetName(zombieTemplate + "_" + std::to_string(zCount));
    go->transform().SetPosition(position);
    active_.push_back(zombie->handle<Zombie>());
    deathSubs_.push_back(zombie->onDie.Subscribe([this](Zombie& z) { RemoveZombie(&z); }));
    ++zCount;
    return zombie;
}

void ZombiesController::RemoveZombie(Zombie* zombie) {
    const auto h = engine::Handle<Zombie>::From(zombie);
    auto it = zombie ? std::find(active_.begin(), active_.end(), h) : active_.end();
    const bool listed = it != active_.end();
    if (listed) {
        const auto index = it - active_.begin();
        active_.erase(it);
        deathSubs_.erase(deathSubs_.begin() + index);
    }
    onZombieDie.Invoke(zombie ? &zombie->gameObject() : nullptr);
    if (listed && active_.empty()) {
        onAllZombiesDied.Invoke();
    }
}

void ZombiesController::Clear() {
    auto copy = std::move(active_);
    active_.clear();
    deathSubs_.clear();
    for (const auto& h : copy) {
        if (Zombie* z = h.Get()) {
            scene().Destroy(&z->gameObject());
        }
    }
}

void ZombiesController::DisableAllZombies() {
    for (const auto& h : active_) {
        if (Zombie* z = h.Get()) {
            z->gameObject().SetActive(false);
        }
    }
}

void ZombiesController::DebugKillAllZombies() {
    // Each kill unlists its zombie, so walk a copy.
    auto copy = active_;
    for (const auto& h : copy) {
        if (Zombie* z = h.Get()) {
            z->Kill();
        }
    }
}

} // namespace horde
