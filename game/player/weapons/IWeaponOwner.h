#pragma once
// What a weapon needs from whoever carries it (the player; a test fixture or a turret
// elsewhere). Every call has a neutral default except the camera and the generator.
//
//   class Player : public CoreBehaviour, public IWeaponOwner { ... };
//   weapon->Initialize(player);      // the owner must outlive the weapon's use of it
#include "game/health/DamageableServices.h"
#include "game/zombies/ZombieBodyPartType.h"

namespace engine {
class Transform;
namespace anim {
class Animator;
class RecoilAnimation;
} // namespace anim
} // namespace engine

namespace VARN::Toolkit {
class Random;
}

namespace horde {

class IWeaponOwner {
public:
    virtual ~IWeaponOwner() = default;

    // The camera the weapon aims through (its centre ray picks the aim point); null: no firing.
    virtual engine::Transform* WeaponCamera() const = 0;
    // The seeded generator spread and sound draws come from.
    virtual VARN::Toolkit::Random& WeaponRandom() = 0;

    // Damage of each bullet is truncated (damages x this).
    virtual float DamagesMultiplier() const { return 1.0f; }
    // While true, shots do not consume rounds.
    virtual bool InfiniteAmmo() const { return false; }
    // Whether the owner has the incendiary-bullets effect (shown while the multiplier is above 1).
    virtual bool IncendiaryBullets() const { return false; }
    // The first-person arms rig animator; null when the owner has none.
    virtual engine::anim::Animator* CharacterAnimator() const { return nullptr; }
    // The recoil kick played on every shot; null when the owner has none.
    virtual engine::anim::RecoilAnimation* RecoilAnimation() const { return nullptr; }

    // The equipped weapon has an empty magazine (at equip time).
    virtual void TryReload() {}
    // A bullet of this owner hit a damageable; UNKNOWN when it was not a body part.
    virtual void OnEnemyHit(ZombieBodyPartType /*part*/) {}
    // A bullet of this owner left a body part without health.
    virtual void OnEnemyDismembered(ZombieBodyPartType /*part*/) {}
    // A shot asks for a small vibration.
    virtual void Vibrate(VARN::Damageable::VibrationType /*type*/) {}
};

} // namespace horde
