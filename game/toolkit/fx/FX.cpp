/*
 * Turns an effect template into a placed, running copy. PlayInstance settles the spawner and
 * parent, takes a copy through PoolsManager, poses and activates it, then calls PlayThis on its
 * FX. PlayThis fires the animator, particles, sound, scene-wide triggers, camera shake and
 * vibration in turn, each skipped when it is not set up.
 */
#include "game/toolkit/fx/FX.h"

#include "engine/log/Log.h"
#include "engine/log/WarnOnce.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/fx/FXCamShake.h"
#include "game/toolkit/fx/FXVibration.h"
#include "game/toolkit/pooling/PoolsManager.h"

namespace VARN::Toolkit {

FX* FX::TryPlayInstance(const Pooling::ObjectTemplate* fx, engine::GameObject* spawnerObj,
                        engine::GameObject* otherParent) {
    if (!fx) {
        return nullptr;
    }
    return PlayInstance(*fx, spawnerObj, otherParent);
}

FX* FX::PlayInstance(const Pooling::ObjectTemplate& fx, engine::GameObject* spawnerObj,
                     engine::GameObject* otherParent) {
    // The fallback works only for an FXTemplate whose container handle still resolves; otherwise
    // spawnerObj stays null and the parent decides the scene.
    if (!spawnerObj) {
        if (const auto* t = dynamic_cast<const FXTemplate*>(&fx)) {
            spawnerObj = t->defaultSpawningCont.Get();
        }
    }
    engine::GameObject* parent = otherParent ? otherParent : spawnerObj;
    engine::GameObject* go = nullptr;
    if (parent) {
        go = Pooling::PoolsManager::InstantiateObject(parent->scene(), fx, parent, glm::vec3(0.0f),
                                                      glm::quat(1, 0, 0, 0), false);
    } else if (Pooling::PoolsManager::HasInstance()) {
        // With no object to supply a scene, the pool manager's own scene is used.
        const auto* t = dynamic_cast<const FXTemplate*>(&fx);
        engine::Scene& scene = Pooling::PoolsManager::Instance()->scene();
        go = Pooling::PoolsManager::InstantiateObject(scene, fx, nullptr,
                                                      t ? t->storedPosition : glm::vec3(0.0f),
                                                      t ? t->storedRotation : glm::quat(1, 0, 0, 0), false);
    } else {
        engine::Log::Error("FX " + fx.name() + ": no spawner, parent or pool manager to play it in");
        return nullptr;
    }
    if (!go) {
        return nullptr;
    }
    // The parent sets the hierarchy and the spawner sets the pose: with a hit point as spawner and
    // a zombie as otherParent, the copy starts at the hit point and hangs under the zombie.
    if (spawnerObj && parent) {
        go->transform().SetPositionAndRotation(spawnerObj->transform().position(),
                                               spawnerObj->transform().rotation());
    }
    // Activation follows posing, so anything it enables already starts at the spawner's position.
    go->SetActive(true);
    FX* instance = go->GetComponent<FX>();
    if (instance) {
        if (instance->particlesArray.empty()) {
            engine::WarnOnce("FX", "Effect template " + fx.name() + " has no particle system");
        }
        instance->PlayThis();
    }
    return instance;
}

void FX::PlayThis() {
    if (auto* a = animator.get()) {
        a->SetTrigger("Play");
    }
    PlayParticles();
    if (soundFx) {
        // The handle tracks only the newest sound; a replay overwrites it without stopping the
        // earlier one.
        sfxInstance_ = engine::Handle<Audio::SFXInstance>::From(soundFx->Play(gameObject()));
    }
    FXAnimatorTrigger::TriggerAll(scene(), animatorTriggers);
    if (camShakeDef) {
        FXCamShake::Shake(scene(), camShakeTargetId, &*camShakeDef);
    }
    if (vibrate) {
        FXVibrate(scene(), vibrationType);
    }
}

void FX::PlayParticles() {
    for (const auto& ref : particlesArray) {
        // A reference that resolves to null costs a warning but does not end the loop.
        if (auto* ps = ref.get()) {
            ps->Play();
        } else {
            engine::Log::Warning("Failed to play particleSystem in gameobject:" + gameObject().name() +
                                 ". ParticleSystem null on list");
        }
    }
}

void FX::StopParticles() {
    for (const auto& ref : particlesArray) {
        if (auto* ps = ref.get()) {
            ps->Stop();
        } else {
            engine::Log::Warning("Failed to stop particleSystem in gameobject:" + gameObject().name() +
                                 ". ParticleSystem null on list");
        }
    }
}

} // namespace VARN::Toolkit
