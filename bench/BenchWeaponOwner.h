#pragma once
// The smallest weapon owner the weapon benchmarks need: a camera to aim with, a fixed-seed
// generator, infinite ammunition and a count of enemy hits.
#include "game/player/weapons/IWeaponOwner.h"
#include "game/toolkit/random/Random.h"

namespace horde::bench {

struct WeaponOwner : IWeaponOwner {
    engine::Transform* camera = nullptr;
    VARN::Toolkit::Random rng{1};
    long hits = 0;
    engine::Transform* WeaponCamera() const override { return camera; }
    VARN::Toolkit::Random& WeaponRandom() override { return rng; }
    bool InfiniteAmmo() const override { return true; }
    void OnEnemyHit(ZombieBodyPartType) override { ++hits; }
};

} // namespace horde::bench
