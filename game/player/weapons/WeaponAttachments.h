#pragma once
// A weapon's attachments: the magazine (its capacity), the muzzle (where bullets leave, the
// flash) and the scope (an icon). The weapon finds them through its attachment manager.
//
//   auto* mgr = weapon->AddComponent<WeaponAttachmentManager>();
//   mgr->magazineArray = {magazine};  mgr->muzzleArray = {muzzle};   // authored, then Awake
//   mgr->GetEquippedMagazine()->GetAmmunitionTotal();
//
// At creation the manager selects the default scope (shown or hidden by scopeDefaultShow), then
// the muzzle and the magazine by index: every element of an array is hidden and the one at the
// index shown and selected. An empty array, a missing element or an index out of range selects
// nothing (the weapon then defaults what it can, see Weapon.h).
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "game/toolkit/pooling/ObjectTemplate.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine::render {
class ParticleSystem;
class Light;
} // namespace engine::render

namespace horde {

class MagazineBehaviour : public engine::Component {
public:
    virtual int GetAmmunitionTotal() const = 0;
    virtual void SetAmmunitionTotal(int total) = 0;
    virtual const std::string& GetSprite() const = 0;
};

class Magazine : public MagazineBehaviour {
public:
    int ammunitionTotal = 10; // capacity
    std::string sprite;

    int GetAmmunitionTotal() const override { return ammunitionTotal; }
    // Negative capacities are refused with a warning.
    void SetAmmunitionTotal(int total) override;
    const std::string& GetSprite() const override { return sprite; }
};
template <class V> void visit(Magazine& m, V& v) {
    v("ammunitionTotal", m.ammunitionTotal);
    v("sprite", m.sprite);
}

class MuzzleBehaviour : public engine::Component {
public:
    // Where bullets leave; the muzzle's own transform when no socket was set.
    virtual engine::Transform& GetSocket() const = 0;
    virtual const std::string& GetSprite() const = 0;
    virtual const std::string& GetAudioClipFire() const = 0;
    virtual engine::render::ParticleSystem* GetParticlesFire() const = 0;
    virtual int GetParticlesFireCount() const = 0;
    virtual engine::render::Light* GetFlashLight() const = 0;
    virtual float GetFlashLightDuration() const = 0;
    // The shot's flash: particles now, the light for its duration.
    virtual void Effect() = 0;
};

class Muzzle : public MuzzleBehaviour {
public:
    engine::data::ObjectRef socket;
    std::string sprite;
    std::string audioClipFire;
    // Built under the socket at creation (templates of the content library, or code-built).
    engine::data::TemplateRef flashParticlesTemplate;
    int flashParticlesCount = 5;
    engine::data::TemplateRef flashLightTemplate;
    float flashLightDuration = 0.05f; // seconds
    glm::vec3 flashLightOffset{0.0f};
    // A star of flame at the muzzle for the light's duration: a texture of the scene's textures
    // drawn additive on a quad facing back down the barrel, turned and sized a little at random
    // at each shot; none without a texture.
    std::string flashSpriteTexture;
    float flashSpriteSize = 0.2f; // metres

    // Code-built flash parts, used instead of the templates when set before Awake.
    VARN::Toolkit::Pooling::ObjectTemplate* flashParticlesObject = nullptr;
    VARN::Toolkit::Pooling::ObjectTemplate* flashLightObject = nullptr;

    engine::Transform& GetSocket() const override;
    const std::string& GetSprite() const override { return sprite; }
    const std::string& GetAudioClipFire() const override { return audioClipFire; }
    engine::render::ParticleSystem* GetParticlesFire() const override;
    int GetParticlesFireCount() const override { return flashParticlesCount; }
    engine::render::Light* GetFlashLight() const override;
    float GetFlashLightDuration() const override { return flashLightDuration; }
    void Effect() override;

    // Builds the flash particles and light under the socket (Awake does; call it again after
    // setting code-built templates). A part already built is kept.
    void BuildFlashParts();

    void Awake() override;
    void Update() override;

private:
    engine::Handle<engine::render::ParticleSystem> particles_;
    engine::Handle<engine::render::Light> light_;
    engine::Handle<engine::GameObject> flashSprite_;
    double lightOffAt_ = 0.0;
    uint32_t flashDraw_ = 0x9E3779B9u;
};
template <class V> void visit(Muzzle& m, V& v) {
    v("socket", m.socket);
    v("sprite", m.sprite);
    v("audioClipFire", m.audioClipFire);
    v("flashParticlesTemplate", m.flashParticlesTemplate);
    v("flashParticlesCount", m.flashParticlesCount);
    v("flashLightTemplate", m.flashLightTemplate);
    v("flashLightDuration", m.flashLightDuration);
    v("flashLightOffset", m.flashLightOffset);
    v("flashSpriteTexture", m.flashSpriteTexture);
    v("flashSpriteSize", m.flashSpriteSize);
}

class ScopeBehaviour : public engine::Component {
public:
    virtual const std::string& GetSprite() const = 0;
};

class Scope : public ScopeBehaviour {
public:
    std::string sprite;
    const std::string& GetSprite() const override { return sprite; }
};
template <class V> void visit(Scope& s, V& v) {
    v("sprite", s.sprite);
}

class WeaponAttachmentManagerBehaviour : public engine::Component {
public:
    virtual ScopeBehaviour* GetEquippedScope() const = 0;
    virtual ScopeBehaviour* GetEquippedScopeDefault() const = 0;
    virtual MagazineBehaviour* GetEquippedMagazine() const = 0;
    virtual MuzzleBehaviour* GetEquippedMuzzle() const = 0;
};

class WeaponAttachmentManager : public WeaponAttachmentManagerBehaviour {
public:
    bool scopeDefaultShow = true;
    engine::data::ComponentRef<ScopeBehaviour> scopeDefaultBehaviour;
    int muzzleIndex = 0;
    std::vector<engine::data::ComponentRef<MuzzleBehaviour>> muzzleArray;
    int magazineIndex = 0;
    std::vector<engine::data::ComponentRef<MagazineBehaviour>> magazineArray;

    ScopeBehaviour* GetEquippedScope() const override { return scope_.Get(); }
    ScopeBehaviour* GetEquippedScopeDefault() const override { return scopeDefaultBehaviour.get(); }
    MagazineBehaviour* GetEquippedMagazine() const override { return magazine_.Get(); }
    MuzzleBehaviour* GetEquippedMuzzle() const override { return muzzle_.Get(); }

    // Code-built weapons: select without authored arrays.
    void SetEquipped(MagazineBehaviour* magazine, MuzzleBehaviour* muzzle, ScopeBehaviour* scope = nullptr);

    void Awake() override;

private:
    engine::Handle<ScopeBehaviour> scope_;
    engine::Handle<MuzzleBehaviour> muzzle_;
    engine::Handle<MagazineBehaviour> magazine_;
};
template <class V> void visit(WeaponAttachmentManager& m, V& v) {
    v("scopeDefaultShow", m.scopeDefaultShow);
    v("scopeDefaultBehaviour", m.scopeDefaultBehaviour);
    v("muzzleIndex", m.muzzleIndex);
    v("muzzleArray", m.muzzleArray);
    v("magazineIndex", m.magazineIndex);
    v("magazineArray", m.magazineArray);
}

} // namespace horde
