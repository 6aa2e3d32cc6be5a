#include "game/level/ShootingRange.h"

#include "engine/log/Log.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/health/Damageable.h"
#include "game/meta/upgrades/UpgradableValue.h"
#include "game/toolkit/pooling/PoolsManager.h"
#include "game/toolkit/random/SharedRandom.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieAttack.h"
#include "game/zombies/ZombieCulling.h"

#include <algorithm>
#include <cmath>

namespace horde {

void ShootingRange::OnEnable() {
    if (started_) {
        return;
    }
    // Set before the template check, so an enable without templates also uses up the one start.
    started_ = true;
    if (zombieTemplates.empty()) {
        if (!spawnPoints.empty()) {
            engine::Log::Warning("ShootingRange " + gameObject().name() +
                                 ": no zombie templates, the range stays empty.");
        }
        return;
    }
    slots_.clear();
    for (const auto& point : spawnPoints) {
        const int pick = VARN::Toolkit::SharedRandom::ListIndex(static_cast<int>(zombieTemplates.size()));
        Slot slot;
        slot.tpl = zombieTemplates[static_cast<size_t>(pick)];
        slot.point = point;
        slots_.push_back(std::move(slot));
    }
    // Sequences start only once all slots exist, because Spawn holds a reference into slots_ that
    // a growing vector could invalidate.
    for (size_t i = 0; i < slots_.size(); ++i) {
        StartSequence(SpawnSequence(i, 0.0f));
    }
}

float ShootingRange::TargetHpRatio() {
    if (targetHpUpgrade.empty()) {
        return 1.0f;
    }
    UpgradableFloatValue* reader = hpReader_.Get();
    if (reader == nullptr) {
        reader = gameObject().AddComponent<UpgradableFloatValue>(targetHpUpgrade);
        hpReader_ = reader->handle<UpgradableFloatValue>();
    }
    const std::optional<float> value = reader->GetValue();
    if (!value) {
        return 1.0f;
    }
    if (!std::isfinite(*value) || *value <= 0.0f) {
        engine::Log::Warning("ShootingRange " + gameObject().name() + ": upgrade " + targetHpUpgrade +
                             " gives the health ratio " + std::to_string(*value) + "; 1 is used");
        return 1.0f;
    }
    return *value;
}

engine::Task ShootingRange::SpawnSequence(size_t slot, float delay) {
    co_await engine::WaitSeconds(delay);
    Spawn(slot);
}

void ShootingRange::Spawn(size_t index) {
    Slot& slot = slots_[index];
    const VARN::Toolkit::Pooling::ObjectTemplate* t = slot.tpl.Get();
    engine::GameObject* p = slot.point.Get();
    if (t == nullptr || p == nullptr || p->destroyed()) {
        return;
    }
    const engine::Transform& parent = transform();
    const glm::vec3 local = parent.InverseTransformPoint(p->transform().position());
    const glm::quat localRot = glm::inverse(parent.rotation()) * p->transform().rotation();
    auto* zombie = VARN::Toolkit::Pooling::PoolsManager::InstantiateTemplate<Zombie>(
        scene(), *t, &gameObject(), local, localRot);
    if (zombie == nullptr) {
        engine::Log::Warning("ShootingRange " + gameObject().name() + ": template " + t->name() +
                             " builds no zombie.");
        return;
    }
    zombie->Setup(TargetHpRatio(), nullptr);
    if (ZombieCulling* culling = zombie->culling.Get()) {
        culling->Setup(engine::render::RenderWorld::Of(scene()).mainCamera());
    }
    zombie->canMove = false;
    if (ZombieAttack* attack = zombie->zombieAttack.Get()) {
        attack->canAttack = false;
    }
    slot.zombie = zombie->handle<Zombie>();
    // Pools reuse zombies: the watch ends with this life, so one death brings one respawn.
    slot.deathSub = zombie->onDie.Subscribe([this, index](Zombie&) {
        slots_[index].deathSub.Reset();
        slots_[index].zombie = {};
        StartSequence(SpawnSequence(index, kRespawnDelay));
    });
}

std::vector<Zombie*> ShootingRange::Zombies() const {
    std::vector<Zombie*> out;
    for (const Slot& s : slots_) {
        // The handle is empty between a death and the respawn, so such slots are skipped.
        if (Zombie* z = s.zombie.Get(); z != nullptr && !z->IsDead() && z->gameObject().activeInHierarchy()) {
            out.push_back(z);
        }
    }
    return out;
}

} // namespace horde
