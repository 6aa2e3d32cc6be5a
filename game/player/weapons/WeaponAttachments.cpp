#include "game/player/weapons/WeaponAttachments.h"

#include "engine/log/Log.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/player/projectiles/CombatTemplates.h"
#include "game/toolkit/pooling/PoolsManager.h"

#include <glm/gtc/quaternion.hpp>

namespace horde {

using VARN::Toolkit::Pooling::ObjectTemplate;
using VARN::Toolkit::Pooling::PoolsManager;

void Magazine::SetAmmunitionTotal(int total) {
    // Zero is accepted; a refused value leaves the previous capacity in place.
    if (total < 0) {
        engine::Log::Warning("Magazine " + gameObject().name() + ": negative capacity refused");
        return;
    }
    ammunitionTotal = total;
}

engine::Transform& Muzzle::GetSocket() const {
    engine::GameObject* s = socket.get();
    return s ? s->transform() : transform();
}

engine::render::ParticleSystem* Muzzle::GetParticlesFire() const {
    return particles_.Get();
}

engine::render::Light* Muzzle::GetFlashLight() const {
    return light_.Get();
}

void Muzzle::Awake() {
    BuildFlashParts();
}

void Muzzle::BuildFlashParts() {
    engine::GameObject& sock = GetSocket().gameObject();
    const ObjectTemplate* p = particles_.Get() ? nullptr
                              : flashParticlesObject
                                  ? flashParticlesObject
                                  : CombatTemplates::Resolve(flashParticlesTemplate, false);
    if (p) {
        if (auto* go = PoolsManager::InstantiateObject(scene(), *p, &sock, glm::vec3(0.0f),
                                                       glm::quat(1, 0, 0, 0), true)) {
            particles_ = engine::Handle<engine::render::ParticleSystem>::From(
                go->GetComponentInChildren<engine::render::ParticleSystem>(true));
        }
    }
    const ObjectTemplate* l = light_.Get()       ? nullptr
                              : flashLightObject ? flashLightObject
                                                 : CombatTemplates::Resolve(flashLightTemplate, false);
    if (l) {
        if (auto* go = PoolsManager::InstantiateObject(scene(), *l, &sock, flashLightOffset,
                                                       glm::quat(1, 0, 0, 0), true)) {
            if (auto* light = go->GetComponentInChildren<engine::render::Light>(true)) {
                light->SetEnabled(false);
                light_ = engine::Handle<engine::render::Light>::From(light);
            }
        }
    }
    if (!flashSpriteTexture.empty() && !flashSprite_) {
        engine::GameObject* go = scene().CreateObject("FlashSprite", &sock);
        auto material = engine::render::MakeMaterial("MuzzleFlash", glm::vec4(1.0f), "Unlit");
        material->blend = engine::render::BlendMode::Additive;
        material->props.SetTexture(engine::render::kMainTex, flashSpriteTexture);
        // The plane faces +Y; turned to face back along the barrel, towards the shooter.
        go->transform().SetLocalRotation(glm::angleAxis(-1.5707963f, glm::vec3(1.0f, 0.0f, 0.0f)));
        auto* r =
            go->AddComponent<engine::render::MeshRenderer>(engine::render::MakePlane({1.0f, 1.0f}), material);
        r->castShadows = false;
        go->SetActive(false);
        flashSprite_ = go->handle();
    }
}

void Muzzle::Effect() {
    if (auto* ps = particles_.Get()) {
        ps->Emit(flashParticlesCount);
    }
    if (auto* light = light_.Get()) {
        light->SetEnabled(true);
    }
    if (engine::GameObject* sprite = flashSprite_.Get()) {
        flashDraw_ = flashDraw_ * 1664525u + 1013904223u;
        const float k = static_cast<float>(flashDraw_ >> 8) / 16777216.0f;
        const float side = flashSpriteSize * (0.8f + 0.4f * k);
        sprite->transform().SetLocalScale(glm::vec3(side, 1.0f, side));
        sprite->transform().SetLocalRotation(glm::angleAxis(k * 6.2831853f, glm::vec3(0.0f, 0.0f, 1.0f)) *
                                             glm::angleAxis(-1.5707963f, glm::vec3(1.0f, 0.0f, 0.0f)));
        sprite->SetActive(true);
    }
    lightOffAt_ = scene().clock().time() + static_cast<double>(flashLightDuration);
}

void Muzzle::Update() {
    // Checked every frame rather than a timed sequence per shot: nothing to allocate while firing.
    if (scene().clock().time() < lightOffAt_) {
        return;
    }
    if (auto* light = light_.Get(); light && light->enabled()) {
        light->SetEnabled(false);
    }
    if (engine::GameObject* sprite = flashSprite_.Get(); sprite && sprite->activeSelf()) {
        sprite->SetActive(false);
    }
}

// Replaces all three selections at once and shows or hides nothing. A later Awake keeps a scope
// set here, but non-empty arrays override the muzzle and magazine.
void WeaponAttachmentManager::SetEquipped(MagazineBehaviour* magazine, MuzzleBehaviour* muzzle,
                                          ScopeBehaviour* scope) {
    magazine_ = engine::Handle<MagazineBehaviour>::From(magazine);
    muzzle_ = engine::Handle<MuzzleBehaviour>::From(muzzle);
    scope_ = engine::Handle<ScopeBehaviour>::From(scope);
}

namespace {
// Shows or hides an attachment's object, never the manager's own object or one above it (an
// attachment authored on the weapon itself would otherwise hide the whole weapon).
void ShowAttachment(engine::GameObject& attachment, const engine::GameObject& manager, bool shown) {
    if (&attachment != &manager && !manager.IsDescendantOf(&attachment)) {
        attachment.SetActive(shown);
    }
}

template <class T>
engine::Handle<T> SelectByIndex(const std::vector<engine::data::ComponentRef<T>>& array, int index,
                                const engine::GameObject& manager) {
    // Hiding everything comes first, so the chosen object ends up shown even if the array lists it
    // twice.
    for (const auto& ref : array) {
        if (T* t = ref.get()) {
            ShowAttachment(t->gameObject(), manager, false);
        }
    }
    // With two elements, 0 and 1 are valid; -1 or 2 returns an empty handle and leaves the
    // elements hidden.
    if (index >= 0 && static_cast<size_t>(index) < array.size()) {
        if (T* t = array[static_cast<size_t>(index)].get()) {
            ShowAttachment(t->gameObject(), manager, true);
            return engine::Handle<T>::From(t);
        }
    }
    return {};
}
} // namespace

void WeaponAttachmentManager::Awake() {
    // A scope that is already selected keeps its visibility, and the default is then left
    // untouched.
    if (!scope_.Get()) {
        if (ScopeBehaviour* s = scopeDefaultBehaviour.get()) {
            scope_ = engine::Handle<ScopeBehaviour>::From(s);
            ShowAttachment(s->gameObject(), gameObject(), scopeDefaultShow);
        }
    }
    // An empty array keeps the muzzle given to SetEquipped, whereas a filled one with a bad index
    // clears it. The magazine below follows the same rule.
    if (!muzzleArray.empty()) {
        muzzle_ = SelectByIndex(muzzleArray, muzzleIndex, gameObject());
    }
    if (!magazineArray.empty()) {
        magazine_ = SelectByIndex(magazineArray, magazineIndex, gameObject());
    }
}

} // namespace horde
