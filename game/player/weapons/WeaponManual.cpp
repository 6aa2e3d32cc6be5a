#include "game/player/weapons/WeaponManual.h"

#include "engine/anim/Animator.h"
#include "game/player/weapons/WeaponAnimatorNames.h"

#include <algorithm>

namespace horde {

void WeaponManual::Reload() {
    const engine::anim::Animator* arms = CharacterAnimator();
    const float s = ReloadStateSeconds(arms, weapon_anim::kReloadStart);
    const float l = ReloadStateSeconds(arms, weapon_anim::kReloadLoop);
    const float e = ReloadStateSeconds(arms, weapon_anim::kReloadEnd);
    const int n = GetAmmunitionTotal() - GetAmmunitionCurrent();
    const float total = s + l * static_cast<float>(std::max(n, 0)) + e;
    // Start, n loops and end all play at T / reloadTime, so together they last reloadTime.
    speed_ = total / reloadTime;
    SetReloadSpeed(speed_ * reloadSpeedMultiplierStart);
    PlayOnBoth(weapon_anim::kReloadStart);
    isReloading_ = true;
}

void WeaponManual::ReloadLoop() {
    FillAmmunition(1);
    SetReloadSpeed(speed_ * reloadSpeedMultiplierLoop);
    PlayOnBoth(weapon_anim::kReloadLoop);
}

void WeaponManual::ReloadLoopEnd() {
    SetReloadSpeed(speed_ * reloadSpeedMultiplierEnd);
    PlayOnBoth(weapon_anim::kReloadEnd);
}

} // namespace horde
