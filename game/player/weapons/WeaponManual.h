#pragma once
// A weapon that reloads one round at a time: a start clip, one loop clip per missing round and
// an end clip, all played at the same speed so that together they last the reload time.
//
//   Reload()         "Reload_Start" on both animators (no full-magazine test)
//   ReloadLoop()     one round in, "Reload_Loop" again   (the owner calls it at each loop event
//   ReloadLoopEnd()  "Reload_End"                          while / once the magazine is full)
#include "game/player/weapons/Weapon.h"

namespace horde {

class WeaponManual : public Weapon {
public:
    float reloadSpeedMultiplierStart = 1.0f;
    float reloadSpeedMultiplierLoop = 1.0f;
    float reloadSpeedMultiplierEnd = 1.0f;

    void Reload() override;
    void ReloadLoop() override;
    void ReloadLoopEnd() override;

    // Speed of the three parts of the reload in progress (T / reload time).
    float reloadSpeed() const { return speed_; }

private:
    float speed_ = 1.0f;
};

template <class V> void visit(WeaponManual& w, V& v) {
    visit(static_cast<Weapon&>(w), v);
    v("reloadSpeedMultiplierStart", w.reloadSpeedMultiplierStart);
    v("reloadSpeedMultiplierLoop", w.reloadSpeedMultiplierLoop);
    v("reloadSpeedMultiplierEnd", w.reloadSpeedMultiplierEnd);
}

} // namespace horde
