#include "game/health/Damageable.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace VARN::Damageable {

Damageable::Damageable(int initHp) {
    if (initHp <= 0) {
        engine::Log::Warning("Damageable: initHp " + std::to_string(initHp) + " is not positive; using 1");
        initHp = 1;
    }
    initHp_ = currentHp_ = initHp;
}

void Damageable::Awake() {
    if (initHp_ <= 0) {
        engine::Log::Warning("Damageable " + gameObject().name() + ": initHp " + std::to_string(initHp_) +
                             " is not positive; using 1");
        initHp_ = 1;
    }
    currentHp_ = initHp_;
}

void Damageable::SetCurrentHp(int hp) {
    if (hp < 0) {
        engine::Log::Warning("Damageable " + gameObject().name() + ": negative health set; using 0");
        hp = 0;
    }
    currentHp_ = hp;
}

int Damageable::TakeDamages(int damages, const DamagerData& from) {
    if (!canBeDamaged || currentHp_ <= 0) {
        return 0;
    }
    if (damages < 0) {
        engine::Log::Warning("Damageable " + gameObject().name() + ": negative damage " +
                             std::to_string(damages) + " ignored");
        return 0;
    }
    const int before = currentHp_;
    const int after = std::max(before - damages, 0);
    const int removed = before - after;
    currentHp_ = after;
    const unsigned deathsBefore = deaths_;
    onHit.Invoke(DamageableHitData{from, damages, removed});
    // A hit subscriber may have healed, or landed (or announced) the killing blow itself.
    if (currentHp_ <= 0 && deaths_ == deathsBefore) {
        RaiseDie(from);
    }
    return removed;
}

int Damageable::Heal(int value) {
    if (value < 0) {
        engine::Log::Warning("Damageable " + gameObject().name() + ": negative heal " +
                             std::to_string(value) + " ignored");
        return 0;
    }
    const int64_t room = std::max<int64_t>(int64_t{initHp_} - currentHp_, 0);
    const int added = static_cast<int>(std::min<int64_t>(value, room));
    currentHp_ += added;
    onHeal.Invoke(DamageableHealData{value, added});
    return added;
}

void Damageable::Kill() {
    currentHp_ = 0;
    RaiseDie({});
}

void Damageable::Die(const DamagerData& killer) {
    RaiseDie(killer);
}

void Damageable::SetInitHp(int hp) {
    if (hp <= 0) {
        engine::Log::Warning("Damageable " + gameObject().name() + ": initHp " + std::to_string(hp) +
                             " is not positive; ignored");
        return;
    }
    initHp_ = currentHp_ = hp;
    onChangeInitHp.Invoke();
}

void Damageable::RaiseDie(const DamagerData& killer) {
    ++deaths_;
    onDie.Invoke(DamageableDieData{killer});
}

int ToHealthAmount(float amount) {
    if (!std::isfinite(amount) || amount < 0.0f) {
        if (!(std::isinf(amount) && amount > 0.0f)) {
            engine::Log::Warning("Damageable: invalid amount " + std::to_string(amount) + " treated as 0");
            return 0;
        }
    }
    const double rounded = std::round(static_cast<double>(amount));
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(rounded);
}

} // namespace VARN::Damageable
