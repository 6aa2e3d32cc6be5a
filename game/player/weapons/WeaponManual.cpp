/*
 * Plays a per-round reload as three clips. Reload derives one base speed from the clip lengths,
 * the missing rounds and reloadTime; the loop and end steps reuse it, so Reload must run first.
 */
#include "game/player/weapons/WeaponManual.h"

#include "engine/anim/Animator.h"

#include <algorithm>

namespace horde {

void WeaponManual::Reload() {
    const float s = OverrideClipLength("ReloadStart");
    const float l = OverrideClipLength("ReloadLoop");
    const float e = OverrideClipLength("ReloadEnd");
    const int n = GetAmmunitionTotal() - GetAmmunitionCurrent();
    // Clips of 0.5, 0.4 and 0.6 with three rounds missing total 2.3; a reloadTime of 1.15 gives
    // speed 2.
    const float total = s + l * static_cast<float>(std::max(n, 0)) + e;
    // Start, n loops and end all play at T / reloadTime, so together they last reloadTime.
    speed_ = total / reloadTime;
    SetReloadSpeed(speed_ * reloadSpeedMultiplierStart);
    PlayOnBoth("Reload_Start");
    isReloading_ = true;
}

void WeaponManual::ReloadLoop() {
    FillAmmunition(1);
    SetReloadSpeed(speed_ * reloadSpeedMultiplierLoop);
    PlayOnBoth("Reload_Loop");
}

void WeaponManual::ReloadLoopEnd() {
    SetReloadSpeed(speed_ * reloadSpeedMultiplierEnd);
    PlayOnBoth("Reload_End");
}

} // namespace horde
