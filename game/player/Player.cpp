#include "game/player/Player.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Motion.h"
#include "engine/anim/RecoilAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/Character.h"
#include "game/core/TeamHandler.h"
#include "game/health/Damageable.h"
#include "game/health/DamageableServices.h"
#include "game/items/EquipmentManager.h"
#include "game/player/CharacterAnimationEventHandler.h"
#include "game/player/EnemyDetector.h"
#include "game/player/InputsManager.h"
#include "game/player/LootDetector.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/player/PlayerArmsController.h"
#include "game/player/PlayerArmsLook.h"
#include "game/player/PlayerDirArrow.h"
#include "game/player/PlayerEquipment.h"
#include "game/player/PlayerItemTarget.h"
#include "game/player/PlayerLayers.h"
#include "game/player/PlayerLook.h"
#include "game/player/PlayerMovement.h"
#include "game/player/projectiles/Throwable.h"
#include "game/player/weapons/FireCadence.h"
#include "game/player/weapons/Weapon.h"
#include "game/player/weapons/WeaponAttachments.h"
#include "game/player/weapons/WeaponManual.h"
#include "game/toolkit/pooling/ObjectTemplate.h"

#include <algorithm>
#include <cmath>

namespace horde {

using engine::anim::Clamp01;

using VARN::Damageable::Damageable;
using VARN::Damageable::VibrationType;

namespace {
// Animator names, hashed once.
const int kRightHandWeight = engine::anim::StringToHash(player_anim::kRightHandWeight);
const int kTacSprintWeight = engine::anim::StringToHash(player_anim::kTacSprintWeight);
const int kGrenadeWeight = engine::anim::StringToHash(player_anim::kGrenadeWeight);
const int kThrowGrenade = engine::anim::StringToHash(player_anim::kThrowGrenade);
const int kGait = engine::anim::StringToHash(player_anim::kGait);
const int kHolstered = engine::anim::StringToHash(player_anim::kHolstered);
const int kDeath = engine::anim::StringToHash(player_anim::kDeath);
constexpr float kEmptyMagazineCheckDelay = 0.3f;
// Layer of the arms rig (content/player/arms.json) holding "Unholster".
constexpr int kArmsHolsterLayer = player_anim::kHolsterLayer;

// A parameter read that stays silent on rigs without it.
float ReadFloat(const engine::anim::Animator* a, int id, std::string_view name) {
    if (a == nullptr || !a->HasParameterOfType(id, engine::anim::AnimatorParameterType::Float)) {
        return 0.0f;
    }
    return a->GetFloat(name);
}
} // namespace

// A quarter turn about +X, which takes +Y to +Z and +Z to -Y. The arms poser, the grip capture and
// the weapon solver are given this same value, so a change here must suit all three.
glm::quat Player::ANIMATED_OFFSET() {
    return glm::angleAxis(glm::half_pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f));
}

// ---- Screen effects ------------------------------------------------------------------------

void PlayerScreenEffect::Play() const {
    for (const auto& h : particles) {
        if (engine::render::ParticleSystem* ps = h.Get()) {
            ps->Play();
        }
    }
}

void PlayerScreenEffect::Stop() const {
    std::vector<engine::render::ParticleSystem*> below;
    for (const auto& h : particles) {
        engine::render::ParticleSystem* ps = h.Get();
        if (ps == nullptr) {
            continue;
        }
        ps->Stop(true);
        below.clear();
        ps->gameObject().GetComponentsInChildren(below, true);
        for (engine::render::ParticleSystem* child : below) {
            child->Stop(true);
        }
    }
}

// ---- Creation ----------------------------------------------------------------------------------

Player* Player::Create(engine::Scene& scene, engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = scene.CreateObject(name, parent);
    go->SetLayer(kPlayerLayer);
    go->AddComponent<TeamHandler>(0);
    auto* character = go->AddComponent<Character>();
    character->skinContainer = scene.CreateObject("Skin", go);
    go->AddComponent<Damageable>(100);
    engine::CharacterControllerDef capsule;
    capsule.radius = 0.35f;
    capsule.height = 1.8f;
    capsule.center = glm::vec3(0.0f, 0.9f, 0.0f);
    go->AddComponent<engine::CharacterController>(capsule);
    // The body's own animator plays only the death; it stays off until then.
    go->AddComponent<engine::anim::Animator>(PlayerBodyController());

    engine::GameObject* headNode = scene.CreateObject("Head", go);
    headNode->transform().SetLocalPosition({0.0f, 1.7f, 0.0f});
    const ArmsRigDef rigDef = PlayerArmsRig();
    const ArmsRigBones rig = BuildArmsRig(scene, headNode, rigDef);
    engine::GameObject* arms = rig.skeletonRoot;
    auto* armsAnim = arms->AddComponent<engine::anim::Animator>(PlayerArmsController());
    auto* recoil = arms->AddComponent<engine::anim::RecoilAnimation>();

    auto* movement = go->AddComponent<PlayerMovement>();
    auto* look = go->AddComponent<PlayerLook>();
    look->tHead = headNode->handle();
    auto* inputs = go->AddComponent<InputsManager>();
    auto* detector = go->AddComponent<EnemyDetector>();
    detector->mask = kCrosshairMask;
    auto* loot = go->AddComponent<LootDetector>();
    loot->mask = kCrosshairMask;
    PlayerDirArrow* dirArrow = PlayerDirArrow::Build(scene, *go);

    // The run's equipment (weapons, activables, perks) and what its items do to the player.
    go->AddComponent<PlayerItemTarget>();
    auto* equipment = go->AddComponent<EquipmentManager>();
    equipment->weaponSocket = rig.weaponBone->handle();
    // The player wakes here and finds the components of its own object; the nodes below it
    // are handed over after.
    auto* player = go->AddComponent<Player>();
    player->character = character;
    player->inputsManager = inputs;
    player->playerLook = look;
    player->playerMovement = movement;
    player->enemyDetector = detector;
    player->lootDetector = loot;
    player->dirArrow = dirArrow;
    player->head = headNode;
    player->cameraPoint = headNode;
    player->skeletalAnim = armsAnim;
    player->characterAnim = armsAnim;
    player->layerHolster = kArmsHolsterLayer;
    player->recoilAnimation = recoil;
    player->socketThrowable = rig.socketThrowable;
    player->SetArmsRig(rig, rigDef);
    // The arms dress in the character's skin, in the soldier's clothes until one is applied.
    auto* armsLook = arms->AddComponent<PlayerArmsLook>();
    armsLook->Setup(rig);
    if (const PlayerAssets* assets = PlayerAssets::Instance();
        assets != nullptr && !assets->armsModels.empty()) {
        auto it = assets->armsModels.find("soldier");
        const auto& first = it != assets->armsModels.end() ? *it : *assets->armsModels.begin();
        armsLook->Wear(first.second, first.first);
    }
    player->armsSkinSub_ = character->onSkinChanged.Subscribe(
        [h = armsLook->handle<PlayerArmsLook>()](const PlayerSkinDef& skin) {
            PlayerArmsLook* look = h.Get();
            const ArmsModel* model = PlayerArmsModelFor(skin.name);
            if (look != nullptr && model != nullptr) {
                look->Wear(*model, skin.name);
            }
        });
    arms->AddComponent<CharacterAnimationEventHandler>()->player = player->handle<Player>();
    return player;
}

void Player::Awake() {
    // References an author left unset are looked up on the player object.
    if (character == nullptr) {
        character = GetComponent<Character>();
    }
    if (inputsManager == nullptr) {
        inputsManager = GetComponent<InputsManager>();
    }
    if (playerLook == nullptr) {
        playerLook = GetComponent<PlayerLook>();
    }
    if (playerMovement == nullptr) {
        playerMovement = GetComponent<PlayerMovement>();
    }
    if (enemyDetector == nullptr) {
        enemyDetector = GetComponent<EnemyDetector>();
    }
    if (lootDetector == nullptr) {
        lootDetector = GetComponent<LootDetector>();
    }
    if (dirArrow == nullptr) {
        dirArrow = GetComponent<PlayerDirArrow>();
    }
    if (equipmentManager == nullptr) {
        equipmentManager = GetComponent<PlayerEquipment>();
    }
    speedMultiplier = 1.0f;
    fireRateMultiplier = 1.0f;
    damagesMultiplier = 1.0f;
    CanShoot = true;
    if (inputsManager != nullptr) {
        subs_ += inputsManager->onUseActivable.Subscribe([this] { UseActivable(); });
    }
    if (character != nullptr) {
        goSub_ = character->onGo.Subscribe([this] { Go(); });
        setupSub_ = character->onSetup.Subscribe([this] { Setup(); });
    }
    Damageable* d =
        character ? character->gameObject().GetComponent<Damageable>() : GetComponent<Damageable>();
    damageable_ = engine::Handle<Damageable>::From(d);
    if (d != nullptr) {
        subs_ += d->onHit.Subscribe([this](const VARN::Damageable::DamageableHitData& e) { OnHit(e); });
        subs_ += d->onDie.Subscribe([this](const VARN::Damageable::DamageableDieData& e) { OnDeath(e); });
        subs_ += d->onHeal.Subscribe([this](const VARN::Damageable::DamageableHealData& e) { OnHeal(e); });
    } else {
        engine::Log::Warning("Player " + gameObject().name() + " has no Damageable: it cannot be hurt");
    }
    if (auto* body = GetComponent<engine::anim::Animator>()) {
        bodyAnimator_ = engine::Handle<engine::anim::Animator>::From(body);
        body->SetEnabled(false);
    }
    SetEquipment(equipmentManager);
}

// Swaps the equipment source. The old subscription goes first, so changes in the former equipment
// no longer reach this player, and the refresh runs at once because the new equipment may already
// hold a weapon. Null is allowed and leaves the player without a weapon.
void Player::SetEquipment(PlayerEquipment* equipment) {
    equipmentManager = equipment;
    equipmentSub_.Reset();
    if (equipment != nullptr) {
        equipmentSub_ = equipment->onEquipmentChanged.Subscribe([this] { RefreshWeaponSetup(); });
    }
    RefreshWeaponSetup();
}

void Player::Start() {
    if (skeletalAnim != nullptr) {
        auto layer = [this](std::string_view name) {
            for (int i = 0; i < skeletalAnim->layerCount(); ++i) {
                if (skeletalAnim->runtimeController() &&
                    skeletalAnim->runtimeController()->layers()[static_cast<size_t>(i)].name == name) {
                    return i;
                }
            }
            return -1;
        };
        layerTriggerDiscipline_ = layer(player_anim::kTriggerDiscipline);
        layerRightHand_ = layer(player_anim::kRightHand);
        layerTacSprint_ = layer(player_anim::kTacSprint);
    }
}

void Player::SetArmsRig(const ArmsRigBones& bones, const ArmsRigDef& def) {
    skeletonRoot = bones.skeletonRoot;
    weaponBone = bones.weaponBone;
    weaponBoneAdditive = bones.weaponBoneAdditive;
    rightHand = bones.rightHand;
    leftHand = bones.leftHand;
    armsPoser_ = ArmsRigPoser(bones, def);
    // The rig holds its weapon from the first frame.
    armsPoser_.Pose(nullptr, nullptr, ANIMATED_OFFSET(), 0.0f);
}

// Measures how this rig holds the weapon and stores two poses on it that LateUpdate feeds to the
// solver: the grip between right hand and weapon bone, and the aiming offset between weapon bone
// and camera. The rig is first posed for this weapon's settings with a time step of 0. Without a
// weapon bone or right hand the weapon's poses stay as they were.
void Player::CaptureWeaponPoses(Weapon& weapon) {
    if (weaponBone == nullptr || rightHand.tip == nullptr) {
        return;
    }
    // The rig as it holds this weapon, before any procedural pass moved the bones.
    armsPoser_.Pose(skeletalAnim, &weapon.GetWeaponSettings(), ANIMATED_OFFSET(), 0.0f);
    const engine::anim::Pose bone = engine::anim::WorldPose(weaponBone->transform());
    const engine::anim::Pose hand = engine::anim::WorldPose(rightHand.tip->transform());
    const engine::anim::Pose grip = engine::anim::Relative(hand, bone);
    weapon.rightHandPose = {grip.position, grip.rotation};

    engine::anim::Pose root = engine::anim::WorldPose(transform());
    // Without unit scale, a scaled player root would distort the two offsets taken against it.
    root.scale = glm::vec3(1.0f);
    const engine::GameObject* camera = cameraPoint != nullptr ? cameraPoint : head;
    const engine::anim::Pose cameraOffset =
        camera ? engine::anim::Relative(root, engine::anim::WorldPose(camera->transform()))
               : engine::anim::Pose{};
    const engine::anim::Pose boneOffset = engine::anim::Relative(root, bone);
    // Both offsets are relative to the player root, so their difference is the move that brings
    // the weapon bone to the camera: camera (0, 1.7, 0) minus bone (0.15, 1.5, 0.45) gives (-0.15,
    // 0.2, -0.45). The rotation undoes what remains of the bone's turn after the animated offset;
    // a bone at rest, turned by the inverse of that offset, gives identity.
    weapon.adsPose = {cameraOffset.position - boneOffset.position,
                      glm::normalize(glm::inverse(boneOffset.rotation * ANIMATED_OFFSET()))};
}

void Player::LateUpdate() {
    const float dt = scene().clock().deltaTime();
    Weapon* w = equippedWeapon();
    armsPoser_.Pose(skeletalAnim, w ? &w->GetWeaponSettings() : nullptr, ANIMATED_OFFSET(), dt);
    if (w == nullptr) {
        return;
    }
    WeaponRig rig;
    rig.playerRoot = &transform();
    rig.skeletonRoot = skeletonRoot ? &skeletonRoot->transform() : nullptr;
    rig.weaponBone = weaponBone ? &weaponBone->transform() : nullptr;
    rig.weaponBoneAdditive = weaponBoneAdditive ? &weaponBoneAdditive->transform() : nullptr;
    engine::GameObject* camera = cameraPoint != nullptr ? cameraPoint : head;
    rig.cameraPoint = camera ? &camera->transform() : nullptr;
    rig.rightHand = rightHand;
    rig.leftHand = leftHand;
    rig.rightElbowHint = armsPoser_.def().right.elbowHint;
    rig.leftElbowHint = armsPoser_.def().left.elbowHint;

    WeaponPoseFrame frame;
    frame.settings = &w->GetWeaponSettings();
    frame.rightHandPose = {w->rightHandPose.position, w->rightHandPose.rotation, glm::vec3(1.0f)};
    frame.adsPose = {w->adsPose.position, w->adsPose.rotation, glm::vec3(1.0f)};
    frame.aimPoint = w->GetAimPoint();
    frame.animatedOffset = ANIMATED_OFFSET();
    frame.tacSprintWeight = ReadFloat(skeletalAnim, kTacSprintWeight, "TacSprintWeight");
    frame.rightHandWeight =
        skeletalAnim != nullptr &&
                skeletalAnim->HasParameterOfType(kRightHandWeight, engine::anim::AnimatorParameterType::Float)
            ? skeletalAnim->GetFloat("RightHandWeight")
            : 1.0f;
    frame.grenadeWeight = ReadFloat(skeletalAnim, kGrenadeWeight, "GrenadeWeight");
    frame.adsWeight = adsWeight_;
    frame.deltaTime = dt;
    if (recoilAnimation != nullptr) {
        frame.recoilLocation = recoilAnimation->outLocation();
        frame.recoilRotation = recoilAnimation->outRotation();
    }
    weaponPose_.Solve(rig, frame);
    // Through a reload the magazine drops out of its well and comes back in (shell-fed weapons
    // keep theirs: the rounds go in one by one).
    PoseMagazine(*w);
    // A grenade being thrown rides in the left hand wherever the passes put it.
    if (socketThrowable != nullptr && leftHand.tip != nullptr && armsPoser_.grenadeWeight() > 0.0f) {
        const engine::anim::Pose hand = engine::anim::WorldPose(leftHand.tip->transform());
        const engine::anim::Pose held = engine::anim::World({hand.position, hand.rotation, glm::vec3(1.0f)},
                                                            ArmsRigPoser::GrenadeInHand());
        socketThrowable->transform().SetPosition(held.position);
        socketThrowable->transform().SetRotation(held.rotation);
    }
}

void Player::PoseMagazine(Weapon& weapon) {
    WeaponAttachmentManagerBehaviour* attachments = weapon.GetAttachmentManager();
    MagazineBehaviour* magazine = attachments != nullptr ? attachments->GetEquippedMagazine() : nullptr;
    if (magazine == nullptr || dynamic_cast<WeaponManual*>(&weapon) != nullptr) {
        return;
    }
    engine::GameObject& mag = magazine->gameObject();
    if (magazine_.Get() != &mag) {
        magazine_ = mag.handle();
        magazineRest_ = mag.transform().localPosition();
    }
    const float out = armsPoser_.reload();
    mag.transform().SetLocalPosition(magazineRest_ + glm::vec3(0.0f, -0.18f, 0.03f) * out * out);
}

// The callbacks capture `this`, so the subscriptions must not outlive the player.
void Player::OnDestroy() {
    goSub_.Reset();
    setupSub_.Reset();
    equipmentSub_.Reset();
    subs_.Clear();
}

// ---- Readable state ----------------------------------------------------------------------------

Weapon* Player::equippedWeapon() const {
    return equippedWeapon_.Get();
}

engine::Transform* Player::target() const {
    engine::GameObject* t = target_.Get();
    return t ? &t->transform() : nullptr;
}

Throwable* Player::currentThrowable() const {
    return currentThrowable_.Get();
}

Damageable* Player::damageable() const {
    return damageable_.Get();
}

// A player without a Damageable counts as not dead, although Health reports 0 for it.
bool Player::IsDead() const {
    const Damageable* d = damageable_.Get();
    return d != nullptr && !d->Alive();
}

int Player::Health() const {
    const Damageable* d = damageable_.Get();
    return d ? d->CurrentHp() : 0;
}

void Player::Kill() {
    if (Damageable* d = damageable_.Get(); d != nullptr && d->Alive()) {
        d->Kill();
    }
}

engine::anim::Animator* Player::bodyAnimator() const {
    return bodyAnimator_.Get();
}

// ---- The core controller -------------------------------------------------------------------

void Player::Initialize(const std::vector<std::string>& weaponsPool,
                        const std::vector<std::string>& activablesPool) {
    // Kept until the character's setup event; calling this after Setup changes nothing until the
    // next Setup.
    weapons_ = weaponsPool;
    activables_ = activablesPool;
}

void Player::Setup() {
    engine::Log::Debug("Player Setup");
    if (equipmentManager != nullptr) {
        equipmentManager->Initialize(weapons_, activables_);
    }
    RefreshWeaponSetup();
    onPlayerReady.Invoke();
}

void Player::Go() {
    engine::Log::Debug("Player Go");
    startedAt_ = scene().clock().time();
    if (playerMovement != nullptr) {
        playerMovement->canMove = true;
    }
}

void Player::OnEnemyKill() {
    ++enemyKills_;
    onEnemyKill.Invoke();
    if (comboController != nullptr) {
        comboController->IncCombo(ComboType::GENERIC_COMBO, ComboAction::KILL);
    }
    Vibrate(VibrationType::MEDIUM);
}

// Undoes OnDeath step by step: health, walking, input, then the body animator, which goes back off
// until the next death. The missing points are healed in one amount, so with InitHp 100 and
// CurrentHp 0 it heals 100.
void Player::RestoreAfterRevive() {
    Damageable* d = damageable_.Get();
    if (d != nullptr && !d->AtMax()) {
        d->Heal(d->InitHp() - d->CurrentHp());
    }
    if (playerMovement != nullptr) {
        playerMovement->canMove = true;
    }
    if (inputsManager != nullptr) {
        inputsManager->SetEnabled(true);
    }
    if (engine::anim::Animator* body = bodyAnimator()) {
        body->Rebind();
        body->SetEnabled(false);
    }
    // With no remembered target, the next detection raises onEnemyFound even for the same enemy.
    target_.Reset();
}

void Player::InputDown(glm::vec3 /*screenPosition*/) {
    // A touch is merely noted as activity; shooting starts from Update's enemy detection, not from
    // here.
    LastActionTime = static_cast<float>(scene().clock().time());
    ++ActionsCount;
}

// ---- Per-frame step --------------------------------------------------------------------------

void Player::Update() {
    // Runs ahead of the alive test; OnDeath clears the deadline, so a dead player does not reload
    // through it.
    RunEmptyMagazineCheck();
    const Damageable* d = damageable_.Get();
    if (d == nullptr || !d->Alive()) {
        return;
    }
    UpdateAnimationParameters(scene().clock().deltaTime());

    engine::Transform* detected = nullptr;
    if (enemyDetector != nullptr && enemyDetector->Detect(detected)) {
        // onEnemyFound marks a change of target, while onEnemyLost is raised in each frame that
        // finds none.
        if (target() != detected) {
            target_ = detected->gameObject().handle();
            onEnemyFound.Invoke();
        }
    } else {
        target_.Reset();
        onEnemyLost.Invoke();
    }
    if (lootDetector != nullptr) {
        DetectableLoot* loot = nullptr;
        lootDetector->Detect(loot);
    }
    if (target_) {
        TryFire();
    }
}

void Player::UpdateAnimationParameters(float dt) {
    // Falls by 2.5 per second, so a full weight of 1 is gone after 0.4 s. LateUpdate hands it to
    // the solver, hence the update even without an animator.
    adsWeight_ = Clamp01(adsWeight_ - 2.5f * dt);
    const float side = playerMovement ? playerMovement->GetSideVelocity() : 0.0f;
    const float forward = playerMovement ? playerMovement->GetForwardVelocity() : 0.0f;
    const float desired = glm::length(glm::vec2(side, forward)) > 0.00001f ? 1.0f : 0.0f;
    // Exponential approach to 1 while walking and 0 at rest, independent of frame length: from 0,
    // one step of 0.125 s reaches 1 - e^-1 = 0.63, and two steps of 0.0625 s reach the same.
    gait_ += (desired - gait_) * Clamp01(1.0f - std::exp(-8.0f * dt));
    engine::anim::Animator* rig = skeletalAnim;
    if (rig == nullptr) {
        return;
    }
    if (rig->HasParameterOfType(kGait, engine::anim::AnimatorParameterType::Float)) {
        rig->SetFloat(kGait, gait_, "Gait");
    }
    if (layerTacSprint_ >= 0) {
        rig->SetLayerWeight(layerTacSprint_, Clamp01(gait_ - 2.0f));
    }
    if (layerTriggerDiscipline_ >= 0) {
        const Weapon* w = equippedWeapon();
        const bool discipline = w != nullptr && w->GetWeaponSettings().useSprintTriggerDiscipline;
        rig->SetLayerWeight(layerTriggerDiscipline_,
                            discipline ? ReadFloat(rig, kTacSprintWeight, "TacSprintWeight") : 0.0f);
    }
    if (layerRightHand_ >= 0) {
        rig->SetLayerWeight(layerRightHand_, ReadFloat(rig, kRightHandWeight, "RightHandWeight"));
    }
}

// ---- Firing --------------------------------------------------------------------------------------

void Player::TryFire() {
    Weapon* w = equippedWeapon();
    const Damageable* d = damageable_.Get();
    if (!CanShoot || d == nullptr || !d->Alive() || w == nullptr || !w->gameObject().activeInHierarchy() ||
        throwing || equipping || reloading) {
        return;
    }
    if (!w->HasAmmunition()) {
        TryReload();
        return;
    }
    const float rpm = w->GetRateOfFire();
    const float multiplier = fireRateMultiplier;
    if (!(rpm > 0.0f) || !std::isfinite(rpm) || !(multiplier > 0.0f)) {
        return; // a weapon without a rate never fires (its item was warned about when loaded)
    }
    // Whole intervals while the trigger is held, so the rate does not depend on the frame rate.
    const float interval = FireCadence::Interval(rpm, multiplier);
    if (fireCadence.Ready(static_cast<float>(scene().clock().time()), interval)) {
        fireCadence.Shot(static_cast<float>(scene().clock().time()), interval, scene().clock().deltaTime());
        Fire();
    }
}

void Player::Fire() {
    Weapon* w = equippedWeapon();
    // Counts trigger pulls, while `bulletsFired_` counts what left the weapon: a successful shot
    // of 8 bullets adds 1 here and 8 there, a failed one adds 1 and 0.
    ++shotsFired_;
    if (w->Fire(1.0f)) {
        bulletsFired_ += w->lastShotBullets();
    }
    if (recoilAnimation != nullptr) {
        recoilAnimation->Play();
    }
    // A new shot replaces the pending check. A deadline on the game clock rather than a
    // sequence: shots are frequent and this keeps them free of allocations.
    emptyCheckAt_ = scene().clock().time() + kEmptyMagazineCheckDelay;
}

// Polled by Update. Each shot moves the deadline on, so shots at 10.0 s and 10.1 s lead to one
// check at 10.4 s. A negative deadline means none is pending, and it is cleared before the reload
// so the check runs once. The weapon is looked up at that moment and may differ from the one that
// fired.
void Player::RunEmptyMagazineCheck() {
    if (emptyCheckAt_ < 0.0 || scene().clock().time() < emptyCheckAt_) {
        return;
    }
    emptyCheckAt_ = -1.0;
    if (Weapon* w = equippedWeapon(); w != nullptr && !w->HasAmmunition()) {
        TryReload();
    }
}

// ---- Reloading -----------------------------------------------------------------------------------

void Player::TryReload() {
    if (throwing || reloading) {
        return;
    }
    Reload();
}

void Player::Reload() {
    Weapon* w = equippedWeapon();
    // A full magazine must not raise `reloading`: with no reload to finish, no end event would
    // lower it and TryFire would stay blocked.
    if (w == nullptr || w->IsFull()) {
        return;
    }
    reloading = true;
    w->Reload();
}

void Player::AnimationLoopReload() {
    if (Weapon* w = equippedWeapon()) {
        if (w->IsFull()) {
            w->ReloadLoopEnd();
        } else {
            w->ReloadLoop();
        }
    }
}

void Player::FillAmmunition(int amount) {
    engine::Log::Debug(std::string("throwing=") + (throwing ? "True" : "False"));
    if (throwing) {
        return;
    }
    engine::Log::Debug("PASSED");
    if (Weapon* w = equippedWeapon()) {
        w->FillAmmunition(amount);
    }
}

void Player::AnimationEndedReload() {
    // An end event arriving during a throw is ignored; ThrowGrenade has already lowered
    // `reloading` and ended the weapon's reload.
    if (throwing) {
        return;
    }
    reloading = false;
    if (Weapon* w = equippedWeapon()) {
        w->EndReload();
    }
}

void Player::EjectCasing() {
    if (Weapon* w = equippedWeapon()) {
        w->EjectCasing();
    }
}

// ---- Weapon refresh, change and holster --------------------------------------------------------

void Player::RefreshWeaponSetup() {
    // Adopts whatever weapon the equipment now reports. Equipment events, Setup, Equip and
    // SetEquipment lead here, so it must cope with the same weapon coming back: then a running
    // reload continues, while a different weapon or none cancels it.
    Weapon* w = equipmentManager ? equipmentManager->GetEquippedWeapon() : nullptr;
    if (Weapon* previous = equippedWeapon_.Get(); reloading && previous != w) {
        // The old weapon's reload clip stops with it, so its end event never comes: without this the
        // new weapon would wait for it and never fire.
        reloading = false;
        if (previous != nullptr) {
            previous->EndReload();
        }
    }
    // Stored as a handle, so a destroyed weapon reads as null in the methods that ask for it.
    equippedWeapon_ = engine::Handle<Weapon>::From(w);
    if (w == nullptr) {
        return;
    }
    w->Initialize(this);
    // Whatever equipment handed the weapon over, its grip poses come from this rig.
    CaptureWeaponPoses(*w);
    onWeaponSetupRefreshed.Invoke();
}

void Player::TryEquip() {
    if (equipmentManager == nullptr) {
        return;
    }
    const int index = equipmentManager->GetNextWeaponIdx();
    if (index < 0) {
        return;
    }
    StartSequence(Equip(index));
}

engine::Task Player::Equip(int index) {
    if (!holstered) {
        holstering = true;
        holstered = true;
        if (characterAnim != nullptr) {
            characterAnim->SetBool(kHolstered, true, "Holstered");
        }
        co_await engine::WaitUntil{[this] { return !holstering; }};
    }
    holstered = false;
    if (characterAnim != nullptr) {
        characterAnim->SetBool(kHolstered, false, "Holstered");
        characterAnim->Play(player_anim::kUnholster, layerHolster, 0.0f);
    }
    if (equipmentManager != nullptr) {
        equipmentManager->EquipWeapon(index, false);
    }
    RefreshWeaponSetup();
}

bool Player::UseActivable() {
    if (equipmentManager == nullptr || IsDead()) {
        return false;
    }
    return equipmentManager->UseActivable(0);
}

void Player::TryHolster() {
    if (reloading) {
        return;
    }
    holstered = !holstered;
    if (characterAnim != nullptr) {
        characterAnim->SetBool(kHolstered, holstered, "Holstered");
    }
    holstering = true;
}

// ---- Throwing ------------------------------------------------------------------------------------

Throwable* Player::SpawnThrowable(const VARN::Toolkit::Pooling::ObjectTemplate& tpl) {
    engine::GameObject* parent = socketThrowable ? socketThrowable : &gameObject();
    engine::GameObject* go = tpl.Build(scene(), parent);
    if (go == nullptr) {
        return nullptr;
    }
    // Set after parenting, so the throwable starts unrotated at the socket and does not take on
    // the arm's tilt.
    go->transform().SetPositionAndRotation(parent->transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Throwable* t = go->GetComponent<Throwable>();
    if (t == nullptr) {
        engine::Log::Warning("Player.SpawnThrowable: template " + tpl.name() + " has no throwable component");
    }
    currentThrowable_ = engine::Handle<Throwable>::From(t);
    return t;
}

// Opens the throw and cancels a reload; `throwing` makes FillAmmunition and AnimationEndedReload
// ignore that reload's late events. Then OnAnimationStartThrowing swaps the weapon for the
// throwable, OnAnimationThrow lets it go and OnAnimationEndedThrowing lowers the flag; until that
// last call TryFire and TryReload do nothing.
void Player::ThrowGrenade() {
    throwing = true;
    reloading = false;
    if (Weapon* w = equippedWeapon()) {
        w->EndReload();
    }
    if (skeletalAnim != nullptr) {
        skeletalAnim->SetTrigger(kThrowGrenade, "ThrowGrenade");
    }
    onThrowGrenade.Invoke();
}

void Player::OnAnimationStartThrowing() {
    if (Weapon* w = equippedWeapon()) {
        w->gameObject().SetActive(false);
    }
    if (Throwable* t = currentThrowable()) {
        t->gameObject().SetActive(true);
    }
}

void Player::OnAnimationThrow() {
    if (Throwable* t = currentThrowable()) {
        t->Throw(transform().forward());
        // Forgotten once thrown, so a repeated event cannot throw the same object again.
        currentThrowable_.Reset();
    }
}

void Player::OnAnimationEndedThrowing() {
    throwing = false;
    if (Weapon* w = equippedWeapon()) {
        w->Equip(true);
    }
}

// ---- Effect modifiers ----------------------------------------------------------------------------

void Player::SetInvincible(bool b) {
    // A plain switch, not a counter: one call with false ends the effect however many calls with
    // true came before.
    invincible = b;
    if (Damageable* d = damageable_.Get()) {
        d->canBeDamaged = !b;
    }
    if (b) {
        shieldEffect.Play();
    } else {
        shieldEffect.Stop();
    }
}

void Player::MultiplySpeed(float m) {
    // Replaces the former value and does not stack: 2 followed by 1.5 leaves 1.5, and 1 or less
    // stops the effect.
    speedMultiplier = m;
    if (!speedEffect.empty()) {
        if (m > 1.0f) {
            speedEffect.Play();
        } else {
            speedEffect.Stop();
        }
    }
}

void Player::MultiplyFireRate(float m) {
    // Stored before the early return, so the rate changes even when there is no material to show
    // it.
    fireRateMultiplier = m;
    Weapon* w = equippedWeapon();
    if (fireRateUpMaterial == nullptr || w == nullptr) {
        return;
    }
    for (const auto& [handle, materials] : w->GetRenderers()) {
        engine::render::Renderer* r = handle.Get();
        if (r == nullptr) {
            continue;
        }
        if (m > 1.0f) {
            // One copy of the boosted material per slot: a renderer with 3 materials gets 3. The
            // weapon's own list is left alone and restores the look when the multiplier is 1 or
            // less.
            r->SetSharedMaterials(
                std::vector<engine::render::MaterialPtr>(materials.size(), fireRateUpMaterial));
        } else {
            r->SetSharedMaterials(materials);
        }
    }
}

void Player::MultiplyDamages(float m) {
    damagesMultiplier = m;
}

void Player::SetInfiniteAmmo(bool b) {
    infiniteAmmo = b;
    onInfiniteAmmo.Invoke(b);
}

// ---- Combat feedback and health ------------------------------------------------------------------

void Player::OnEnemyHit(ZombieBodyPartType part) {
    ++bulletHits_;
    onEnemyHit.Invoke();
    if (part == ZombieBodyPartType::HEAD && comboController != nullptr) {
        comboController->IncCombo(ComboType::GENERIC_COMBO, ComboAction::HEADSHOT);
    }
}

void Player::OnEnemyDismembered(ZombieBodyPartType part) {
    onEnemyDismembered.Invoke(part);
    if ((part == ZombieBodyPartType::LEG || part == ZombieBodyPartType::ARM) && comboController != nullptr) {
        comboController->IncCombo(ComboType::GENERIC_COMBO, ComboAction::DISMEMBER);
    }
}

void Player::Vibrate(VibrationType type) {
    auto* service = scene().FindComponent<VARN::Damageable::DamageableVibrationService>();
    if (service != nullptr) {
        service->Vibrate(type);
    }
}

engine::Transform* Player::WeaponCamera() const {
    auto* render = scene().GetSystem<engine::render::RenderWorld>();
    // Falls back from the main camera to the head, then to null, which callers must handle.
    if (engine::render::Camera* cam = render ? render->mainCamera() : nullptr) {
        return &cam->transform();
    }
    return head ? &head->transform() : nullptr;
}

void Player::OnHit(const VARN::Damageable::DamageableHitData& /*hit*/) {
    if (!sfxHit.empty() && audioHit != nullptr) {
        const auto& clip = sfxHit[static_cast<size_t>(random_.Next(static_cast<int>(sfxHit.size())))];
        audioHit->SetLoop(false);
        // Spreads the pitch from 0.75 to 1.2, so repeated hits sound different; a draw of 0.5
        // gives 0.975.
        audioHit->SetPitch(0.75f + random_.NextFloat() * (1.2f - 0.75f));
        audioHit->SetClip(clip);
        audioHit->Play();
    }
    Vibrate(VibrationType::BIG);
}

void Player::OnDeath(const VARN::Damageable::DamageableDieData& /*death*/) {
    if (playerMovement != nullptr) {
        playerMovement->canMove = false;
    }
    if (inputsManager != nullptr) {
        // Disabling runs the manager's OnDisable, which drops held fingers and movement, so
        // nothing carries over into a revive.
        inputsManager->SetEnabled(false);
    }
    target_.Reset();
    emptyCheckAt_ = -1.0;
    if (engine::anim::Animator* body = bodyAnimator()) {
        // The animator is off while the player lives, so it is switched on before the trigger.
        body->SetEnabled(true);
        body->SetTrigger(kDeath, "Death");
    }
    onDie.Invoke();
}

void Player::OnHeal(const VARN::Damageable::DamageableHealData& /*heal*/) {
    healEffect.Play();
}

void Player::OnFootstep(int index) {
    // Index 0 is the left foot; any other value plays on the right.
    engine::audio::AudioSource* source = index == 0 ? audioFootstepLeft : audioFootstepRight;
    if (source == nullptr || sfxFootsteps.empty()) {
        return;
    }
    source->PlayOneShot(
        sfxFootsteps[static_cast<size_t>(random_.Next(static_cast<int>(sfxFootsteps.size())))]);
}

} // namespace horde
