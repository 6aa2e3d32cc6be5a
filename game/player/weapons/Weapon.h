#pragma once
// A firearm the player carries: magazine, rate of fire, range, damage and a timed reload, all
// configured from the weapon's item. Each shot consumes a round, plays the fire animations, the
// muzzle flash, the fire sound and a camera impulse, and launches pooled bullets from the muzzle
// towards the point under the screen centre with a random spread.
//
//   weapon->InitFromItemData(itemConf);   // statistics of the item's rarity and level
//   weapon->Initialize(owner);            // owner, camera, animators; fills the magazine
//   weapon->Equip(false);
//   if (weapon->HasAmmunition()) weapon->Fire(1.0f); else weapon->Reload();
//   // arms rig events: FillAmmunition(0), EjectCasing(), EndReload()
//
// Reloads are animation-driven: Reload() starts "Reload_Tac" or "Reload_Empty" on the arms rig
// and the weapon animator, with "ReloadSpeed" set on each so that the clip that state plays
// lasts GetReloadTime(); the clip's events refill the magazine and end the reload. The names
// the weapons ask of the animators are in WeaponAnimatorNames.h.
//
// Bad input, all logged and defaulted, never a crash:
//   - an item row with a rate of fire, magazine size, range or reload time that is zero, negative
//     or NaN keeps the weapon's default for that value, with one warning naming the item;
//   - a weapon without a usable magazine holds its item's magazine size (10 without an item),
//     with one warning, so it still empties and reloads;
//   - no animator below the weapon: one warning per weapon; animators are optional everywhere;
//   - no muzzle, no camera or a reload in progress: Fire() refuses and returns false;
//   - an empty magazine (without infinite ammunition): Fire() refuses and returns false;
//   - template values that cannot work (a rate of fire or bullet count below 1, a reload time or
//     range that is not positive, a negative spread) are replaced at Initialize, with one warning;
//   - no bullet template: the shot still consumes its round and plays, but launches nothing (one
//     warning per weapon).
#include "engine/data/TemplateRefs.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "game/player/weapons/IWeaponOwner.h"
#include "game/player/weapons/WeaponAnimSettings.h"
#include "game/player/weapons/WeaponAttachments.h"
#include "game/player/weapons/WeaponItemConf.h"
#include "game/toolkit/pooling/ObjectTemplate.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Transform;
namespace anim {
class Animator;
}
namespace camera {
class ImpulseSource;
}
namespace render {
class Renderer;
struct Material;
} // namespace render
namespace audio {
class AudioSource;
}
} // namespace engine

namespace horde {

// Poses written by the equipment and read by the procedural weapon animation.
struct WeaponPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class Weapon : public engine::Component {
public:
    // ---- Authored fields (template defaults) -----------------------------------------------
    WeaponAnimSettings weaponSettings;
    float firingDistance = 20.0f;                           // enemy detection range (GetRange); from the item
    int projectilesPerShoot = 1;                            // from the item
    float spreadAngle = 5.0f;                               // degrees, per axis
    float projectileImpulse = 400.0f;                       // m/s
    int roundsPerMinutes = 200;                             // from the item
    float reloadTime = 1.0f;                                // seconds; from the item
    engine::LayerMask mask = engine::kDefaultRaycastLayers; // aiming ray layers
    float maximumDistance = 500.0f;                         // aiming ray length
    engine::data::ComponentRef<WeaponAttachmentManagerBehaviour> attachmentManager;
    engine::data::ObjectRef aimPoint;
    engine::data::ObjectRef socketEjection;
    engine::data::TemplateRef casingTemplate; // built (not pooled) at the ejection socket
    engine::data::TemplateRef bulletTemplate; // taken from the object pools
    std::string spriteBody;
    engine::data::ComponentRef<engine::camera::ImpulseSource> recoilImpulseSource;
    std::string audioClipHolster, audioClipUnholster, audioClipReload, audioClipReloadEmpty,
        audioClipFireEmpty;
    // Code-built templates, used instead of the authored ones when set.
    VARN::Toolkit::Pooling::ObjectTemplate* bulletObjectTemplate = nullptr;
    VARN::Toolkit::Pooling::ObjectTemplate* casingObjectTemplate = nullptr;

    // ---- Item -------------------------------------------------------------------------------
    // Takes the row of the item's rarity (first match, else the first row): bullets per shot,
    // damage scaled by level, rate of fire (shots per second x 60, half to even), magazine
    // capacity, range and reload time. Rounds in the magazine are left alone. An item without
    // rows leaves the weapon unconfigured, with a warning.
    void InitFromItemData(const WeaponItemConf& item);
    const WeaponItemConf* GetItemDef() const { return itemDef_ ? &*itemDef_ : nullptr; }

    // ---- Owner's calls ------------------------------------------------------------------------
    // Remembers the owner (null is refused with an error), finds the weapon animator and the
    // attachments and fills the magazine. (The engine's animators have no pose to sample, so the
    // arms rig is not set to an idle pose here.)
    virtual void Initialize(IWeaponOwner* owner);
    // Gives the arms rig the weapon's controller and recoil, plays the equip animation and,
    // with an empty magazine, asks the owner to reload.
    virtual void Equip(bool fastEquip);
    // Trigger "UnEquip" on the arms rig; returns the unequip clip's length + 0.05 s.
    virtual float Unequip();
    // Starts a reload (nothing when the magazine is full).
    virtual void Reload();
    virtual void ReloadLoop() {}
    virtual void ReloadLoopEnd() {}
    virtual void EndReload() { isReloading_ = false; }
    // One shot with the spread scaled by `spreadMultiplier`; false when refused (see above).
    virtual bool Fire(float spreadMultiplier);
    // Stops the recoil animation.
    virtual void StopFire();
    // 0 fills the magazine; any other amount adds that many rounds, clamped to [0, capacity].
    virtual void FillAmmunition(int amount);
    // Builds a casing at the ejection socket (nothing without a template or socket).
    virtual void EjectCasing();

    // ---- State ------------------------------------------------------------------------------
    int GetAmmunitionCurrent() const { return ammunitionCurrent_; }
    // Debug tools: the rounds left, clamped to the capacity.
    void DebugSetAmmunition(int rounds);
    // Magazine capacity.
    int GetAmmunitionTotal() const;
    bool HasAmmunition() const { return ammunitionCurrent_ > 0; }
    bool IsFull() const { return ammunitionCurrent_ >= GetAmmunitionTotal(); }
    bool IsReloading() const { return isReloading_; }
    // For the recoil kit.
    int GetActiveAmmo() const { return ammunitionCurrent_; }
    int GetMaxAmmo() const { return GetAmmunitionTotal(); }
    // Rounds per minute.
    float GetRateOfFire() const { return static_cast<float>(roundsPerMinutes); }
    float GetRange() const { return firingDistance; }
    float GetReloadTime() const { return reloadTime; }
    // Damage of one bullet before the owner's multiplier.
    int GetDamages() const { return damages; }
    IWeaponOwner* GetOwner() const { return owner_; }

    const std::string& GetSpriteBody() const { return spriteBody; }
    const WeaponAnimSettings& GetWeaponSettings() const { return weaponSettings; }
    WeaponAttachmentManagerBehaviour* GetAttachmentManager() const { return attachmentManager.get(); }
    engine::anim::Animator* GetAnimator() const;
    // The weapon animator's controller; null without an animator.
    const engine::anim::AnimatorControllerPtr& GetAnimatorController() const;
    engine::Transform* GetAimPoint() const;
    engine::Transform* GetSocketEjection() const;
    WeaponPose& GetRightHandPose() { return rightHandPose; }
    WeaponPose& GetAdsPose() { return adsPose; }
    // Shared materials of every renderer below the weapon, recorded at creation.
    using RecordedMaterials = std::vector<std::pair<engine::Handle<engine::render::Renderer>,
                                                    std::vector<std::shared_ptr<engine::render::Material>>>>;
    const RecordedMaterials& GetRenderers() const { return renderers_; }
    const std::string& GetAudioClipFire() const;
    const std::string& GetAudioClipHolster() const { return audioClipHolster; }
    const std::string& GetAudioClipUnholster() const { return audioClipUnholster; }
    const std::string& GetAudioClipReload() const { return audioClipReload; }
    const std::string& GetAudioClipReloadEmpty() const { return audioClipReloadEmpty; }
    const std::string& GetAudioClipFireEmpty() const { return audioClipFireEmpty; }

    // The aim of the last shot (before spread) and how many bullets it launched.
    const glm::quat& lastAimRotation() const { return lastAim_; }
    int lastShotBullets() const { return lastShotBullets_; }

    int damages = 10;
    WeaponPose rightHandPose;
    WeaponPose adsPose;

    void Awake() override;

protected:
    // Sets "ReloadSpeed" on both animators.
    void SetReloadSpeed(float speed);
    // Plays `state` from its start on both animators.
    void PlayOnBoth(std::string_view state);
    // Seconds `state` plays for on `animator` at reload speed 1 (its clip under the override
    // set in use); 1 without an animator or such a state.
    static float ReloadStateSeconds(const engine::anim::Animator* animator, std::string_view state);
    engine::anim::Animator* CharacterAnimator() const;
    MagazineBehaviour* magazine() const { return magazine_.Get(); }

    IWeaponOwner* owner_ = nullptr;
    engine::Handle<engine::anim::Animator> weaponAnimator_;
    engine::Handle<MagazineBehaviour> magazine_;
    engine::Handle<MuzzleBehaviour> muzzle_;
    int ammunitionCurrent_ = 0;
    bool isReloading_ = false;

private:
    const VARN::Toolkit::Pooling::ObjectTemplate* BulletTemplate();
    void LaunchBullet(const VARN::Toolkit::Pooling::ObjectTemplate& tpl, const glm::vec3& origin,
                      const glm::quat& rotation);
    void PlayFireSound();
    void SanitizeTemplateValues();
    void InitRecoil();
    void PlayRecoil();
    void StopRecoil();
    void SendImpulse(const glm::vec3& velocity);

    std::optional<WeaponItemConf> itemDef_;
    RecordedMaterials renderers_;
    engine::Handle<engine::audio::AudioSource> soundSource_;
    glm::quat lastAim_{1.0f, 0.0f, 0.0f, 0.0f};
    int lastShotBullets_ = 0;
    bool warnedNoBullet_ = false;
    bool warnedNoMagazine_ = false;
    bool warnedNoSound_ = false;
    bool warnedNoAnimator_ = false;
    int capacityWithoutMagazine_ = 10; // a weapon without a usable magazine still empties
};

template <class V> void visit(Weapon& w, V& v) {
    v("weaponSettings", w.weaponSettings);
    v("firingDistance", w.firingDistance);
    v("projectilesPerShoot", w.projectilesPerShoot);
    v("spreadAngle", w.spreadAngle);
    v("projectileImpulse", w.projectileImpulse);
    v("roundsPerMinutes", w.roundsPerMinutes);
    v("reloadTime", w.reloadTime);
    v("mask", w.mask);
    v("maximumDistance", w.maximumDistance);
    v("attachmentManager", w.attachmentManager);
    v("aimPoint", w.aimPoint);
    v("socketEjection", w.socketEjection);
    v("casingTemplate", w.casingTemplate);
    v("bulletTemplate", w.bulletTemplate);
    v("spriteBody", w.spriteBody);
    v("recoilImpulseSource", w.recoilImpulseSource);
    v("audioClipHolster", w.audioClipHolster);
    v("audioClipUnholster", w.audioClipUnholster);
    v("audioClipReload", w.audioClipReload);
    v("audioClipReloadEmpty", w.audioClipReloadEmpty);
    v("audioClipFireEmpty", w.audioClipFireEmpty);
    v("damages", w.damages);
}

} // namespace horde
