#pragma once
// The player of a run: turns and walks under touch control, fires automatically while an
// enemy is under the crosshair, and runs the reload, weapon-change, holster and throw flows,
// which advance on the arms rig's animation events.
//
//   Player* p = Player::Create(scene, parent, "Player");    // the whole player object
//   p->Initialize(weaponsPool, activablesPool);              // by the core controller
//   character->Setup(skin);   // -> Setup(): equipment, weapon refresh, onPlayerReady
//   character->Go();          // -> Go(): the player may walk
//
// Every frame (while alive): arms-rig parameters, enemy detection (onEnemyFound when the
// crosshair's collider changes, onEnemyLost on every frame without one), loot detection, and
// a shot when a target is set, the weapon is ready and more than 60 / rpm / fireRateMultiplier
// seconds of game time passed since the last shot (one shot per frame at most). An empty
// magazine turns the shot into a reload; 0.3 s after each shot the magazine is checked again.
//
// The health model drives the reactions: a hit plays a hit sound and vibrates, death stops
// movement, input and firing and plays the body's death, a heal plays the heal effect.
// RestoreAfterRevive undoes the death when the game is revived.
//
// After every frame's updates the arms rig is posed from the animator's states and, with an
// equipped weapon, the weapon pass rebuilds the weapon's pose (offsets, sway, IK motion,
// recoil) and bends both arms with two-bone IK so the hands stay on their grips
// (WeaponPoseSolver.h).
//
// Without an equipped weapon nothing is detected or fired and the weapon calls of the
// animation events are skipped.
#include "engine/audio/AudioClip.h"
#include "engine/event/Event.h"
#include "engine/scene/Handle.h"
#include "engine/sequence/Task.h"
#include "game/core/CoreBehaviour.h"
#include "game/player/ArmsRigPoser.h"
#include "game/player/ComboFeed.h"
#include "game/player/FirstPersonRig.h"
#include "game/player/IInputsListener.h"
#include "game/player/WeaponPoseSolver.h"
#include "game/player/weapons/FireCadence.h"
#include "game/player/weapons/IWeaponOwner.h"
#include "game/toolkit/random/Random.h"
#include "game/zombies/ZombieBodyPartType.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Transform;
namespace anim {
class Animator;
class RecoilAnimation;
} // namespace anim
namespace audio {
class AudioSource;
}
namespace render {
struct Material;
class ParticleSystem;
} // namespace render
} // namespace engine

namespace VARN::Damageable {
class Damageable;
struct DamageableHitData;
struct DamageableDieData;
struct DamageableHealData;
} // namespace VARN::Damageable

namespace VARN::Toolkit::Pooling {
class ObjectTemplate;
}

namespace horde {

class Character;
class EnemyDetector;
class InputsManager;
class LootDetector;
class DetectableLoot;
class PlayerDirArrow;
class PlayerEquipment;
class PlayerLook;
class PlayerMovement;
class Throwable;
class Weapon;

// A screen-space effect: the particle systems it plays and stops together.
struct PlayerScreenEffect {
    std::vector<engine::Handle<engine::render::ParticleSystem>> particles;
    void Play() const;
    // Stops emitting (children included) and every particle system below each of them too.
    void Stop() const;
    bool empty() const { return particles.empty(); }
};

class Player : public CoreBehaviour, public IInputsListener, public IWeaponOwner {
public:
    // Builds the player object: team 0, character, health, capsule controller, movement, look,
    // input manager, detectors, head (first-person camera point), the arms rig (FirstPersonRig.h, from
    // the scene's PlayerAssets) with its animator and recoil, and the body animator.
    static Player* Create(engine::Scene& scene, engine::GameObject* parent, const std::string& name);

    // The rotation shared with the procedural weapon pass: pi/2 about X.
    static glm::quat ANIMATED_OFFSET();

    // References (set by Create or the author).
    Character* character = nullptr;
    InputsManager* inputsManager = nullptr;
    PlayerLook* playerLook = nullptr;
    PlayerMovement* playerMovement = nullptr;
    EnemyDetector* enemyDetector = nullptr;
    LootDetector* lootDetector = nullptr;
    PlayerDirArrow* dirArrow = nullptr;
    PlayerEquipment* equipmentManager = nullptr;
    ComboFeed* comboController = nullptr;
    engine::GameObject* head = nullptr; // tHead: the camera follows it, the look pitches it
    engine::anim::Animator* skeletalAnim = nullptr;
    // The character's animator: holster bool and "Unholster" state (the arms rig by default).
    engine::anim::Animator* characterAnim = nullptr;
    engine::anim::RecoilAnimation* recoilAnimation = nullptr;
    engine::GameObject* socketThrowable = nullptr;
    engine::GameObject* cameraPoint = nullptr;
    engine::GameObject* skeletonRoot = nullptr;
    engine::GameObject* weaponBone = nullptr;
    engine::GameObject* weaponBoneAdditive = nullptr;
    IKTransforms rightHand;
    IKTransforms leftHand;
    std::vector<engine::audio::AudioClipPtr> sfxHit;
    engine::audio::AudioSource* audioHit = nullptr;
    engine::audio::AudioSource* audioFootstepLeft = nullptr;
    engine::audio::AudioSource* audioFootstepRight = nullptr;
    std::vector<engine::audio::AudioClipPtr> sfxFootsteps;
    PlayerScreenEffect healEffect;
    PlayerScreenEffect speedEffect;
    PlayerScreenEffect shieldEffect;
    bool fxIncendiaryBullets = false;
    std::shared_ptr<engine::render::Material> fireRateUpMaterial; // null: none
    int layerHolster = 0;

    // Run-time state.
    bool CanShoot = true;
    float LastActionTime = 0.0f;
    int ActionsCount = 0;
    bool invincible = false;
    bool infiniteAmmo = false;
    float speedMultiplier = 1.0f;
    float fireRateMultiplier = 1.0f;
    float damagesMultiplier = 1.0f;
    FireCadence fireCadence;
    bool reloading = false;
    bool holstering = false;
    bool holstered = false;
    bool equipping = false;
    bool throwing = false;

    engine::Event<> onPlayerReady;
    engine::Event<> onWeaponSetupRefreshed;
    engine::Event<> onEnemyFound;
    engine::Event<> onEnemyLost;
    engine::Event<> onEnemyHit;
    engine::Event<> onEnemyKill;
    // A bullet of this player shot a body part off (its health ran out), of this type.
    engine::Event<ZombieBodyPartType> onEnemyDismembered;
    engine::Event<> onThrowGrenade;
    engine::Event<bool> onInfiniteAmmo;
    // The health model's death of this player, passed on (the core controller's game over).
    engine::Event<> onDie;

    // Uses `equipment` from now on: follows its changes and refreshes the weapon at once.
    void SetEquipment(PlayerEquipment* equipment);

    // ---- The core controller -------------------------------------------------------------
    void Initialize(const std::vector<std::string>& weaponsPool,
                    const std::vector<std::string>& activablesPool);
    const std::vector<std::string>& weaponsPool() const { return weapons_; }
    const std::vector<std::string>& activablesPool() const { return activables_; }
    void OnEnemyKill();
    int EnemyKills() const { return enemyKills_; }
    // Game time of Go(): the run's start for this player.
    double StartedAt() const { return startedAt_; }
    // After the game's revive: full health, movement, input, the body animator reset and
    // disabled again, so the per-frame step runs again.
    void RestoreAfterRevive();

    // IInputsListener: a touch down counts as an action.
    void InputDown(glm::vec3 screenPosition) override;
    void InputMove(glm::vec3) override {}
    void InputUp() override {}
    void InputCancel() override {}

    // ---- The character's notifications ---------------------------------------------------
    void Setup();
    void Go();

    // ---- Item effects ----------------------------------------------------------------------
    void SetInvincible(bool b);
    void MultiplySpeed(float m);
    void MultiplyFireRate(float m);
    void MultiplyDamages(float m);
    void SetInfiniteAmmo(bool b);
    // Builds the throwable at the hand socket, parented to it; null (with a warning) when the
    // template builds nothing or no Throwable.
    Throwable* SpawnThrowable(const VARN::Toolkit::Pooling::ObjectTemplate& tpl);
    void ThrowGrenade();

    // ---- The weapon and bullets ------------------------------------------------------------
    void TryReload() override;
    void Reload();
    void OnEnemyHit(ZombieBodyPartType part) override;
    void OnEnemyDismembered(ZombieBodyPartType part) override;

    // IWeaponOwner: the crosshair camera (the main camera, else the head), the player's seeded
    // generator and its modifiers.
    engine::Transform* WeaponCamera() const override;
    VARN::Toolkit::Random& WeaponRandom() override { return random_; }
    float DamagesMultiplier() const override { return damagesMultiplier; }
    bool InfiniteAmmo() const override { return infiniteAmmo; }
    bool IncendiaryBullets() const override { return fxIncendiaryBullets; }
    engine::anim::Animator* CharacterAnimator() const override { return skeletalAnim; }
    engine::anim::RecoilAnimation* RecoilAnimation() const override { return recoilAnimation; }
    void Vibrate(VARN::Damageable::VibrationType type) override;

    // ---- Animation events of the arms rig ----------------------------------------------------
    void EjectCasing();
    void FillAmmunition(int amount);
    void AnimationLoopReload();
    void AnimationEndedReload();
    void OnAnimationStartThrowing();
    void OnAnimationThrow();
    void OnAnimationEndedThrowing();
    void OnFootstep(int index);
    void OnAnimationStartedEquip() {}
    void OnAnimationEndedEquip() { equipping = false; }
    void OnAnimationStartedUnequip() { equipping = true; }
    void OnAnimationEndedUnequip() {}
    void AnimationEndedHolster() { holstering = false; }

    // ---- On-screen controls --------------------------------------------------------------
    void TryEquip();
    void TryHolster();
    // The activable in slot 0 (the activable key); false when there is none, it is cooling down
    // or the player is dead.
    bool UseActivable();

    // ---- Readable state ----------------------------------------------------------------------
    Weapon* equippedWeapon() const;
    engine::Transform* target() const;
    Throwable* currentThrowable() const;
    VARN::Damageable::Damageable* damageable() const;
    bool IsDead() const;
    int Health() const;
    // Health to 0 through the health model.
    void Kill();
    float adsWeight() const { return adsWeight_; }
    engine::GameObject* GetWeaponBone() const { return weaponBone; }
    engine::GameObject* GetCameraPoint() const { return cameraPoint; }
    const IKTransforms& GetRightHand() const { return rightHand; }
    glm::quat GetAnimatedOffset() const { return ANIMATED_OFFSET(); }
    // Shots fired since creation (all weapons), the bullets they launched and the bullets that
    // hit a damageable.
    int ShotsFired() const { return shotsFired_; }
    int BulletsFired() const { return bulletsFired_; }
    int BulletHits() const { return bulletHits_; }
    // Seeds the generator of sounds and pitches (a fixed seed by default).
    void SeedRandom(uint64_t seed) { random_ = VARN::Toolkit::Random(seed); }

    // ---- Procedural weapon animation -------------------------------------------------------
    // Takes the rig's bones and its motion; Create calls it.
    void SetArmsRig(const ArmsRigBones& bones, const ArmsRigDef& def);
    // Writes the weapon's right-hand and ADS poses from the rig posed for that weapon (the
    // equipment calls it when the weapon is added, the weapon refresh again). Nothing without a
    // weapon bone or right hand.
    void CaptureWeaponPoses(Weapon& weapon);
    // Starts an IK motion on the weapon (none by default); null stops it.
    void PlayIKMotion(const IKMotion* motion) { weaponPose_.PlayIKMotion(motion); }
    const WeaponPoseSolver& weaponPose() const { return weaponPose_; }
    const ArmsRigPoser& armsPoser() const { return armsPoser_; }

    // ---- Engine hooks ------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    double startedAt_ = 0.0;
    void PoseMagazine(Weapon& weapon);
    engine::Handle<engine::GameObject> magazine_;
    glm::vec3 magazineRest_{0.0f};
    engine::Subscription armsSkinSub_; // dresses the arms in each new skin
    void RefreshWeaponSetup();
    void UpdateAnimationParameters(float dt);
    void TryFire();
    void Fire();
    void OnHit(const VARN::Damageable::DamageableHitData& hit);
    void OnDeath(const VARN::Damageable::DamageableDieData& death);
    void OnHeal(const VARN::Damageable::DamageableHealData& heal);
    void RunEmptyMagazineCheck();
    engine::Task Equip(int index);
    engine::anim::Animator* bodyAnimator() const;

    std::vector<std::string> weapons_;
    std::vector<std::string> activables_;
    engine::Handle<Weapon> equippedWeapon_;
    engine::Handle<engine::GameObject> target_; // the detected collider's object
    engine::Handle<Throwable> currentThrowable_;
    engine::Handle<VARN::Damageable::Damageable> damageable_;
    engine::Handle<engine::anim::Animator> bodyAnimator_;
    engine::SubscriptionBag subs_;
    engine::Subscription goSub_;
    engine::Subscription setupSub_;
    engine::Subscription equipmentSub_;
    double emptyCheckAt_ = -1.0; // game time of the pending empty-magazine check; < 0: none
    VARN::Toolkit::Random random_{0x5eed};
    float adsWeight_ = 0.0f;
    float gait_ = 0.0f;
    int layerTriggerDiscipline_ = -1;
    int layerRightHand_ = -1;
    int layerTacSprint_ = -1;
    int enemyKills_ = 0;
    int shotsFired_ = 0;
    int bulletsFired_ = 0;
    int bulletHits_ = 0;
    ArmsRigPoser armsPoser_;
    WeaponPoseSolver weaponPose_;
};

} // namespace horde
