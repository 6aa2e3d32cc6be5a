#include "game/player/weapons/Weapon.h"

#include "engine/anim/Animator.h"
#include "engine/anim/RecoilAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/Impulse.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/player/projectiles/Casing.h"
#include "game/player/projectiles/CombatTemplates.h"
#include "game/player/projectiles/Projectile.h"
#include "game/player/weapons/WeaponAim.h"
#include "game/player/weapons/WeaponAnimatorNames.h"
#include "game/toolkit/pooling/PoolsManager.h"
#include "game/toolkit/random/Random.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace horde {

using VARN::Toolkit::Pooling::ObjectTemplate;
using VARN::Toolkit::Pooling::PoolsManager;

namespace {

// NaN, infinity, zero and negative values all fail, so a value that passes can be used as a
// divisor.
bool Usable(float v) {
    return std::isfinite(v) && v > 0.0f;
}

bool ContainsNoCase(std::string_view haystack, std::string_view needle) {
    auto it = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(), [](char a, char b) {
        // The casts matter because std::tolower is undefined for negative char values, which
        // non-ASCII bytes can produce.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return it != haystack.end();
}

// Rounds to the nearest integer, an exact half going to the even neighbour (whatever the
// floating-point rounding mode).
int RoundHalfEven(float v) {
    const float f = std::floor(v);
    // Since f is the floor, diff is never negative, even for negative input: -2.5 gives f = -3 and
    // diff = 0.5.
    const float diff = v - f;
    if (diff > 0.5f) {
        return static_cast<int>(f) + 1;
    }
    if (diff < 0.5f) {
        return static_cast<int>(f);
    }
    // Exact half: 12.5 has an even floor and gives 12, while 13.5 has an odd floor and gives 14.
    // The caller must keep v within int range.
    return static_cast<int>(std::fmod(f, 2.0f) == 0.0f ? f : f + 1.0f);
}

} // namespace

// ---- Creation -------------------------------------------------------------------------------

void Weapon::Awake() {
    soundSource_ = engine::Handle<engine::audio::AudioSource>::From(
        gameObject().GetComponentInChildren<engine::audio::AudioSource>(true));
    std::vector<engine::render::Renderer*> renderers;
    gameObject().GetComponentsInChildren(renderers, true);
    renderers_.reserve(renderers.size());
    for (engine::render::Renderer* r : renderers) {
        auto h = engine::Handle<engine::render::Renderer>::From(r);
        // A linear search keeps one entry per renderer, paired with the materials it has at this
        // moment.
        bool known =
            std::any_of(renderers_.begin(), renderers_.end(), [&](const auto& e) { return e.first == h; });
        if (!known) {
            renderers_.emplace_back(h, r->sharedMaterials());
        }
    }
}

// ---- Item -----------------------------------------------------------------------------------

void Weapon::InitFromItemData(const WeaponItemConf& item) {
    // The item is stored even when no statistics row matches its rarity; in that case the numeric
    // fields below stay untouched.
    itemDef_ = item;
    const WeaponStatsConf* row = FindWeaponStats(item, item.rarity);
    const std::string name = item.itemName.empty() ? gameObject().name() : item.itemName;
    if (!row) {
        engine::Log::Warning("Weapon item " + name +
                             " has no statistics; the weapon keeps its template values");
        return;
    }
    std::string problems;
    // Collects rejected values into one warning. A bad field keeps its template value and does not
    // stop the remaining fields from being applied.
    auto problem = [&](const std::string& what) { problems += (problems.empty() ? "" : "; ") + what; };

    if (row->projectilesPerShoot >= 1) {
        projectilesPerShoot = row->projectilesPerShoot;
    } else {
        problem("projectilesPerShoot " + std::to_string(row->projectilesPerShoot) + " kept at " +
                std::to_string(projectilesPerShoot));
    }

    const float level = static_cast<float>(item.level);
    const float dmg = static_cast<float>(row->damage);
    // The bonus grows linearly with level on top of the base damage: damage 30, multiplier 0.25
    // and level 2 give 0.25 * 2 * 30 + 30 = 45. Level 0 leaves the base damage.
    const float scaled = row->damageMultiplier * level * dmg + dmg;
    // The upper bound keeps the cast inside int range; the fraction is then truncated.
    if (std::isfinite(scaled) && scaled >= 0.0f && scaled < 2.0e9f) {
        damages = static_cast<int>(scaled);
    } else {
        problem("damage " + std::to_string(row->damage) + " kept at " + std::to_string(damages));
    }

    // The row holds rounds per second, the weapon rounds per minute: 12.5 becomes 750. The limit
    // of 1.0e6 keeps the product within int. A tiny rate that rounds to 0 is rejected below like
    // an invalid one.
    const int rpm =
        Usable(row->fireRate) && row->fireRate < 1.0e6f ? RoundHalfEven(row->fireRate * 60.0f) : 0;
    if (rpm > 0) {
        roundsPerMinutes = rpm;
    } else {
        problem("fireRate " + std::to_string(row->fireRate) + " kept at " + std::to_string(roundsPerMinutes) +
                " rounds per minute");
    }

    if (row->magazineSize > 0) {
        // The size goes both to the equipped magazine and to the fallback capacity, so
        // GetAmmunitionTotal agrees whether or not a magazine is found. The rounds currently
        // loaded do not change here; Initialize sets them.
        if (WeaponAttachmentManagerBehaviour* mgr = attachmentManager.get()) {
            if (MagazineBehaviour* mag = mgr->GetEquippedMagazine()) {
                mag->SetAmmunitionTotal(row->magazineSize);
            }
        }
        capacityWithoutMagazine_ = row->magazineSize;
    } else {
        problem("magazineSize " + std::to_string(row->magazineSize) + " kept at " +
                std::to_string(GetAmmunitionTotal()));
    }

    if (Usable(row->distance)) {
        firingDistance = row->distance;
    } else {
        problem("distance kept at " + std::to_string(firingDistance));
    }
    if (Usable(row->reloadTime)) {
        reloadTime = row->reloadTime;
    } else {
        problem("reloadTime kept at " + std::to_string(reloadTime));
    }
    if (!problems.empty()) {
        engine::Log::Warning("Weapon item " + name + ": " + problems);
    }
}

// ---- Owner's calls --------------------------------------------------------------------------

void Weapon::Initialize(IWeaponOwner* owner) {
    // A null owner is refused before anything changes, so an earlier owner stays bound.
    if (!owner) {
        engine::Log::Error("Weapon " + gameObject().name() + ": Initialize without an owner");
        return;
    }
    owner_ = owner;
    // Has to come before the first Reload, which divides by reloadTime.
    SanitizeTemplateValues();
    engine::anim::Animator* found = gameObject().GetComponentInChildren<engine::anim::Animator>();
    weaponAnimator_ = engine::Handle<engine::anim::Animator>::From(found);
    // The animator is optional, and the flag limits the warning to once per weapon even if
    // Initialize runs again.
    if (!found && !warnedNoAnimator_) {
        warnedNoAnimator_ = true;
        engine::Log::Warning("Weapon " + gameObject().name() + ": animator not found");
    }
    if (found) {
        found->keepStateOnDisable = true;
    }
    // The engine's animator produces no pose, so there is no idle pose to sample on the rig.

    if (WeaponAttachmentManagerBehaviour* mgr = attachmentManager.get()) {
        magazine_ = engine::Handle<MagazineBehaviour>::From(mgr->GetEquippedMagazine());
        // Without a muzzle here, Fire refuses every shot, because the muzzle supplies the launch
        // position.
        muzzle_ = engine::Handle<MuzzleBehaviour>::From(mgr->GetEquippedMuzzle());
    }
    // A magazine with no positive capacity counts as missing; the weapon then uses its fallback
    // capacity.
    if (!warnedNoMagazine_ && (!magazine_.Get() || magazine_.Get()->GetAmmunitionTotal() <= 0)) {
        warnedNoMagazine_ = true;
        engine::Log::Warning("Weapon " + gameObject().name() + " has no usable magazine; it holds " +
                             std::to_string(GetAmmunitionTotal()) + " rounds");
    }
    // Comes after the magazine lookup because the total depends on it. Initializing again refills
    // the weapon.
    ammunitionCurrent_ = GetAmmunitionTotal();
}

// Last line of defence for values that came from the template or survived a rejected item field.
// Unlike InitFromItemData, which keeps the old value, this substitutes a fixed working one.
void Weapon::SanitizeTemplateValues() {
    std::string problems;
    auto problem = [&](const std::string& what) { problems += (problems.empty() ? "" : "; ") + what; };
    if (roundsPerMinutes <= 0) {
        problem("roundsPerMinutes " + std::to_string(roundsPerMinutes) + " replaced by 200");
        roundsPerMinutes = 200;
    }
    if (!Usable(reloadTime)) {
        problem("reloadTime replaced by 1 s");
        reloadTime = 1.0f;
    }
    if (projectilesPerShoot < 1) {
        problem("projectilesPerShoot " + std::to_string(projectilesPerShoot) + " replaced by 1");
        projectilesPerShoot = 1;
    }
    if (!Usable(firingDistance)) {
        problem("firingDistance replaced by 20 m");
        firingDistance = 20.0f;
    }
    // Zero is a valid spread, meaning perfectly straight shots, so Usable would be too strict
    // here.
    if (!std::isfinite(spreadAngle) || spreadAngle < 0.0f) {
        problem("spreadAngle replaced by 0");
        spreadAngle = 0.0f;
    }
    if (!problems.empty()) {
        engine::Log::Warning("Weapon " + gameObject().name() + ": " + problems);
    }
}

const engine::anim::AnimatorControllerPtr& Weapon::GetAnimatorController() const {
    // The function returns a reference, so the empty result needs storage that outlives the call.
    static const engine::anim::AnimatorControllerPtr kNone;
    engine::anim::Animator* a = weaponAnimator_.Get();
    return a ? a->runtimeController() : kNone;
}

engine::anim::Animator* Weapon::CharacterAnimator() const {
    return owner_ ? owner_->CharacterAnimator() : nullptr;
}

engine::anim::Animator* Weapon::GetAnimator() const {
    return weaponAnimator_.Get();
}

void Weapon::Equip(bool fastEquip) {
    engine::anim::Animator* arms = CharacterAnimator();
    if (arms && weaponSettings.controller) {
        arms->SetController(weaponSettings.controller);
    }
    InitRecoil();
    if (weaponSettings.hasEquipOverride) {
        if (arms) {
            arms->Play(weapon_anim::kIKMovement);
            arms->Play(fastEquip ? weapon_anim::kEquip : weapon_anim::kEquipOverride);
        }
        return;
    }
    gameObject().SetActive(true);
    if (arms) {
        arms->Play(weapon_anim::kEquip);
    }
    if (HasAmmunition()) {
        if (auto* wa = weaponAnimator_.Get()) {
            wa->Play(weapon_anim::kIdle);
        }
    } else if (owner_) {
        owner_->TryReload();
    }
}

float Weapon::Unequip() {
    engine::anim::Animator* arms = CharacterAnimator();
    float length = 0.0f;
    if (arms) {
        arms->SetTrigger(weapon_anim::kUnEquip);
        if (const auto& ov = arms->overrideController()) {
            for (const auto& o : ov->overrides()) {
                if (ContainsNoCase(o.original->name, "unequip")) {
                    length = o.effective().length;
                    break;
                }
            }
        } else if (const auto& c = arms->runtimeController()) {
            for (const auto& clip : c->clips()) {
                if (ContainsNoCase(clip.name, "unequip")) {
                    length = clip.length;
                    break;
                }
            }
        }
    }
    return length + 0.05f;
}

float Weapon::ReloadStateSeconds(const engine::anim::Animator* animator, std::string_view state) {
    const float seconds = animator != nullptr ? animator->StateDuration(state) : 0.0f;
    return seconds > 0.0f ? seconds : 1.0f;
}

void Weapon::SetReloadSpeed(float speed) {
    if (auto* arms = CharacterAnimator()) {
        arms->SetFloat(weapon_anim::kReloadSpeed, speed);
    }
    if (auto* wa = weaponAnimator_.Get()) {
        wa->SetFloat(weapon_anim::kReloadSpeed, speed);
    }
}

void Weapon::PlayOnBoth(std::string_view state) {
    if (auto* arms = CharacterAnimator()) {
        arms->Play(state);
    }
    if (auto* wa = weaponAnimator_.Get()) {
        wa->Play(state);
    }
}

void Weapon::Reload() {
    if (IsFull()) {
        return;
    }
    // Each animator plays the state's own clip (the empty reload's may be longer) in the reload time.
    const std::string_view state = HasAmmunition() ? weapon_anim::kReloadTac : weapon_anim::kReloadEmpty;
    if (auto* arms = CharacterAnimator()) {
        arms->SetFloat(weapon_anim::kReloadSpeed, ReloadStateSeconds(arms, state) / reloadTime);
    }
    if (auto* wa = weaponAnimator_.Get()) {
        wa->SetFloat(weapon_anim::kReloadSpeed, ReloadStateSeconds(wa, state) / reloadTime);
    }
    PlayOnBoth(state);
    isReloading_ = true;
}

void Weapon::DebugSetAmmunition(int rounds) {
    ammunitionCurrent_ = std::clamp(rounds, 0, GetAmmunitionTotal());
}

int Weapon::GetAmmunitionTotal() const {
    if (MagazineBehaviour* m = magazine_.Get()) {
        // A magazine reporting zero or less is ignored in favour of the fallback capacity.
        if (m->GetAmmunitionTotal() > 0) {
            return m->GetAmmunitionTotal();
        }
    }
    return capacityWithoutMagazine_;
}

// Zero means fill completely; other amounts are added and clamped. With 7 of 30 rounds, 25 gives
// 30 and -10 gives 0.
void Weapon::FillAmmunition(int amount) {
    const int cap = GetAmmunitionTotal();
    if (amount == 0) {
        ammunitionCurrent_ = cap;
    } else {
        ammunitionCurrent_ = std::clamp(ammunitionCurrent_ + amount, 0, cap);
    }
}

// ---- Firing ---------------------------------------------------------------------------------

const ObjectTemplate* Weapon::BulletTemplate() {
    // A template assigned directly takes precedence over the one looked up by name.
    return bulletObjectTemplate ? bulletObjectTemplate : CombatTemplates::Resolve(bulletTemplate, true);
}

bool Weapon::Fire(float spreadMultiplier) {
    MuzzleBehaviour* muzzle = muzzle_.Get();
    engine::Transform* camera = owner_ ? owner_->WeaponCamera() : nullptr;
    if (!muzzle || !camera || isReloading_) {
        return false;
    }
    const bool infinite = owner_->InfiniteAmmo();
    if (!infinite && ammunitionCurrent_ <= 0) {
        return false;
    }
    PlayRecoil();
    if (auto* arms = CharacterAnimator(); arms && weaponSettings.useFireClip) {
        arms->Play(weapon_anim::kFire);
    }
    if (auto* wa = weaponAnimator_.Get()) {
        wa->Play(weaponSettings.hasFireOut && ammunitionCurrent_ == 1 ? weapon_anim::kFireOut
                                                                      : weapon_anim::kFire);
    }
    if (!infinite) {
        ammunitionCurrent_ = std::clamp(ammunitionCurrent_ - 1, 0, GetAmmunitionTotal());
    }

    engine::Transform& socket = muzzle->GetSocket();
    muzzle->Effect();

    const glm::vec3 camPos = camera->position();
    glm::vec3 camFwd = camera->forward();
    const float fwdLen = glm::length(camFwd);
    camFwd = fwdLen > 0.0f ? camFwd / fwdLen : glm::vec3(0, 0, 1);
    engine::RaycastHit hit;
    const glm::vec3 origin = socket.position();
    glm::vec3 target = camPos + camFwd * 1000.0f;
    if (engine::PhysicsWorld::Get(scene()).Raycast(camPos, camFwd, hit, maximumDistance, mask)) {
        target = hit.point;
    }
    lastAim_ = engine::LookRotation(target - origin);

    VARN::Toolkit::Random& rng = owner_->WeaponRandom();
    const ObjectTemplate* bullet = BulletTemplate();
    if (!bullet && !warnedNoBullet_) {
        warnedNoBullet_ = true;
        engine::Log::Warning("Weapon " + gameObject().name() +
                             " has no bullet template; shots launch nothing");
    }
    lastShotBullets_ = 0;
    for (int i = 0; i < projectilesPerShoot; ++i) {
        const float dx = (rng.NextFloat() * 2.0f - 1.0f) * spreadAngle;
        const float dy = (rng.NextFloat() * 2.0f - 1.0f) * spreadAngle;
        const glm::quat rot = SpreadRotation(lastAim_, dx * spreadMultiplier, dy * spreadMultiplier);
        if (bullet) {
            LaunchBullet(*bullet, origin, rot);
        }
    }
    PlayFireSound();
    owner_->Vibrate(VARN::Damageable::VibrationType::SMALL);
    return true;
}

void Weapon::LaunchBullet(const ObjectTemplate& tpl, const glm::vec3& origin, const glm::quat& rotation) {
    engine::GameObject* go = PoolsManager::InstantiateObject(scene(), tpl, nullptr, origin, rotation, true);
    // lastShotBullets_ counts only objects that were really created, so it can be lower than
    // projectilesPerShoot.
    if (!go) {
        return;
    }
    ++lastShotBullets_;
    auto* p = go->GetComponent<Projectile>();
    const glm::vec3 fwd = go->transform().forward();
    if (p) {
        p->launcher = handle<Weapon>();
        const float mult = owner_->DamagesMultiplier();
        const float d = mult * static_cast<float>(damages);
        // Damage 25 with a multiplier of 1.5 gives 37.5, stored as 37. The cap keeps the cast
        // within int, and a negative or non-finite product becomes 0.
        p->damages = std::isfinite(d) && d > 0.0f ? static_cast<int>(std::min(d, 2.0e9f)) : 0;
        if (owner_->IncendiaryBullets() && mult > 1.0f) {
            p->SetIncendiary(true);
        }
        // Sent per bullet, so a weapon with several projectiles per shot sends several impulses.
        // The direction is the bullet's own, spread included, expressed in the weapon's local
        // space.
        SendImpulse(transform().InverseTransformDirection(fwd) * 0.085f);
        // The callbacks hold a handle rather than this, because a bullet in flight can outlive the
        // weapon; a hit after that is ignored.
        engine::Handle<Weapon> self = handle<Weapon>();
        p->onHit.Connect([self](ZombieBodyPartType part) {
            if (Weapon* w = self.Get(); w && w->owner_) {
                w->owner_->OnEnemyHit(part);
            }
        });
        p->onDismember.Connect([self](ZombieBodyPartType part) {
            if (Weapon* w = self.Get(); w && w->owner_) {
                w->owner_->OnEnemyDismembered(part);
            }
        });
    } else {
        SendImpulse(transform().InverseTransformDirection(fwd) * 0.085f);
    }
    if (auto* rb = go->GetComponent<engine::Rigidbody>()) {
        rb->SetVelocity(fwd * projectileImpulse);
    }
}

// Relies on owner_ being set, which Fire has checked before calling.
void Weapon::PlayFireSound() {
    if (weaponSettings.fireClips.empty()) {
        return;
    }
    VARN::Toolkit::Random& rng = owner_->WeaponRandom();
    auto draw = [&](const WeaponSoundRange& r) { return r.min + (r.max - r.min) * rng.NextFloat(); };
    // Pitch, volume and clip are drawn before the source is checked, so a missing source does not
    // shift later random results. An empty clip list draws nothing.
    const float pitch = draw(weaponSettings.pitch);
    const float volume = draw(weaponSettings.volume);
    const auto& name =
        weaponSettings
            .fireClips[static_cast<size_t>(rng.Next(static_cast<int>(weaponSettings.fireClips.size())))];
    auto* source = soundSource_.Get();
    if (!source) {
        if (!warnedNoSound_) {
            warnedNoSound_ = true;
            engine::Log::Warning("Weapon " + gameObject().name() + ": no sound source for the fire sound");
        }
        return;
    }
    if (auto clip = engine::audio::AudioSystem::Of(scene()).clips().FindOrDeclare(name, 0.3f)) {
        source->SetPitch(pitch);
        source->PlayOneShot(clip, volume);
    }
}

// Each Fire call is complete in itself, so recoil is the only thing left to end.
void Weapon::StopFire() {
    StopRecoil();
}

void Weapon::EjectCasing() {
    const ObjectTemplate* tpl =
        casingObjectTemplate ? casingObjectTemplate : CombatTemplates::Resolve(casingTemplate, false);
    engine::Transform* socket = GetSocketEjection();
    if (!tpl || !socket) {
        return;
    }
    // Built inactive so the casing's draws use a seed from the owner's generator.
    engine::GameObject* go = PoolsManager::InstantiateObject(scene(), *tpl, nullptr, socket->position(),
                                                             socket->rotation(), false);
    if (!go) {
        return;
    }
    // Without an owner the casing is still ejected, just not seeded from here.
    if (owner_) {
        if (auto* c = go->GetComponent<Casing>()) {
            c->SetSeed(owner_->WeaponRandom().NextUInt32());
        }
    }
    go->SetActive(true);
}

void Weapon::InitRecoil() {
    if (engine::anim::RecoilAnimation* r = owner_ ? owner_->RecoilAnimation() : nullptr) {
        // Uses the rate from weaponSettings, not roundsPerMinutes, so an item's fire rate does not
        // alter the recoil timing.
        r->Init(weaponSettings.recoil, weaponSettings.fireRate, engine::anim::FireMode::Single);
    }
}

void Weapon::PlayRecoil() {
    if (engine::anim::RecoilAnimation* r = owner_ ? owner_->RecoilAnimation() : nullptr) {
        r->Play();
    }
}

void Weapon::StopRecoil() {
    if (engine::anim::RecoilAnimation* r = owner_ ? owner_->RecoilAnimation() : nullptr) {
        r->Stop();
    }
}

// The impulse source is optional; without one the shot simply sends no impulse.
void Weapon::SendImpulse(const glm::vec3& velocity) {
    if (engine::camera::ImpulseSource* src = recoilImpulseSource.get()) {
        src->GenerateImpulse(velocity);
    }
}

engine::Transform* Weapon::GetAimPoint() const {
    engine::GameObject* g = aimPoint.get();
    return g ? &g->transform() : nullptr;
}

// Null when no socket object is assigned, in which case EjectCasing does nothing.
engine::Transform* Weapon::GetSocketEjection() const {
    engine::GameObject* g = socketEjection.get();
    return g ? &g->transform() : nullptr;
}

const std::string& Weapon::GetAudioClipFire() const {
    // Returned by reference when there is no muzzle, hence static. This is the muzzle's own clip
    // name, separate from the fireClips that PlayFireSound picks from.
    static const std::string kNone;
    MuzzleBehaviour* m = muzzle_.Get();
    return m ? m->GetAudioClipFire() : kNone;
}

} // namespace horde
