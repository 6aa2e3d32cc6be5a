#include "game/zombies/ZombiesController.h"

#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/health/Damageable.h"
#include "game/toolkit/pooling/PoolsManager.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieCulling.h"
#include "game/zombies/ZombieLayers.h"
#include "game/zombies/ZombieTemplates.h"

#include <algorithm>

namespace horde {

using VARN::Toolkit::Pooling::PoolsManager;

void ZombiesController::Awake() {
    // Hit zones are for queries (bullets, the crosshair) and ragdolls on the ground: pairs of
    // zones, or zones against other zombies' capsules, would only cost contact work in a crowd.
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Get(scene());
    physics.SetLayerCollision(kZombieBodyPartLayer, kZombieBodyPartLayer, false);
    physics.SetLayerCollision(kZombieBodyPartLayer, kZombieLayer, false);
}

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
        // From here on the object exists under the parent, so each refusal hands it back through
        // PoolsManager before returning null.
        PoolsManager::ReleaseObject(go);
        return nullptr;
    }
    if (!zombie->damageable) {
        // insert reports true only for a name not yet in the set, so later refusals of the same
        // template return null silently.
        if (warnedNoHealth_.insert(zombieTemplate).second) {
            engine::Log::Warning("Zombie template " + zombieTemplate +
                                 " has no Damageable; it is not spawned");
        }
        PoolsManager::ReleaseObject(go);
        return nullptr;
    }
    // Must come before Setup, whose draws use this generator.
    zombie->rng = rng;
    zombie->Setup(zombiesHpMult, target);
    // Reads zCount before List raises it, so the first spawn of "Walker" in a fresh registry is
    // "Walker_0". AddZombie also uses up a number, and Clear does not restart the count.
    go->SetName(zombieTemplate + "_" + std::to_string(zCount));
    if (ZombieCulling* c = zombie->culling.Get()) {
        c->Setup(engine::render::RenderWorld::Of(scene()).mainCamera());
    }
    go->transform().SetPosition(position);
    List(*go, zombie);
    return zombie;
}

void ZombiesController::List(engine::GameObject& object, Zombie* zombie) {
    active_.push_back(object.handle());
    zombies_.push_back(engine::Handle<Zombie>::From(zombie));
    // A bare object gets an empty subscription, which keeps the three vectors the same length and
    // their indexes aligned.
    deathSubs_.push_back(zombie ? zombie->onDie.Subscribe([this](Zombie& z) { RemoveZombie(&z); })
                                : engine::Subscription{});
    ++zCount;
}

void ZombiesController::AddZombie(engine::GameObject* zombie) {
    // Listing an object twice would subscribe to its death twice and inflate the alive count.
    if (zombie == nullptr || std::find(active_.begin(), active_.end(), zombie->handle()) != active_.end()) {
        return;
    }
    List(*zombie, zombie->GetComponent<Zombie>());
}

Zombie* ZombiesController::ZombieAt(size_t i) const {
    return i < zombies_.size() ? zombies_[i].Get() : nullptr;
}

void ZombiesController::RemoveZombie(Zombie* zombie) {
    RemoveZombie(zombie ? &zombie->gameObject() : nullptr);
}

void ZombiesController::RemoveZombie(engine::GameObject* zombie) {
    auto it = zombie ? std::find(active_.begin(), active_.end(), zombie->handle()) : active_.end();
    const bool listed = it != active_.end();
    if (listed) {
        // Taken before the erase, which invalidates the iterator; the other two vectors need the
        // same index.
        const auto index = it - active_.begin();
        active_.erase(it);
        zombies_.erase(zombies_.begin() + index);
        deathSubs_.erase(deathSubs_.begin() + index);
    }
    // Raised after the erase, so a listener that reads ActiveCount no longer sees this zombie. A
    // null argument is passed on to listeners as null.
    onZombieDie.Invoke(zombie);
    // The list is read again after the listeners ran, so one that spawns a replacement in
    // onZombieDie holds back onAllZombiesDied.
    if (listed && active_.empty()) {
        onAllZombiesDied.Invoke();
    }
}

void ZombiesController::Clear() {
    // The handles are moved out and the subscriptions dropped before the first release, so code
    // reached from a release finds an empty registry.
    auto copy = std::move(active_);
    active_.clear();
    zombies_.clear();
    deathSubs_.clear();
    for (const auto& h : copy) {
        if (engine::GameObject* go = h.Get()) {
            PoolsManager::ReleaseObject(go);
        }
    }
}

// The entries stay listed, so ActiveCount does not change and no death is reported.
void ZombiesController::DisableAllZombies() {
    for (const auto& h : active_) {
        if (engine::GameObject* go = h.Get()) {
            go->SetActive(false);
        }
    }
}

void ZombiesController::DebugKillAllZombies() {
    // Each kill unlists its zombie, so walk a copy.
    auto copy = zombies_;
    for (const auto& h : copy) {
        if (Zombie* z = h.Get()) {
            z->Kill();
        }
    }
}

} // namespace horde
