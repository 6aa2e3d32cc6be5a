/*
 * Folds the modifiers of all given perks into one PerkTotals, starting from neutral values on each
 * call. Damage values 0.5 and 0.2 give 1.5 * 1.2 = 1.8.
 */
#include "game/items/PerkModifiers.h"

#include <algorithm>
#include <cmath>

namespace horde {

PerkTotals ComputePerkTotals(const std::vector<const PerkData*>& perks) {
    PerkTotals t;
    float maxHealth = 0.0f;
    for (const PerkData* p : perks) {
        if (p == nullptr) {
            continue;
        }
        for (const StatModifier& m : p->modifiers) {
            if (!std::isfinite(m.value)) {
                continue;
            }
            switch (m.stat) {
            case PlayerStat::MaxHealth:
                maxHealth += m.value;
                break;
            case PlayerStat::Damage:
                // A value of -1 or less makes the multiplier 0, and later perks cannot raise it
                // again.
                t.damage *= std::max(0.0f, 1.0f + m.value);
                break;
            case PlayerStat::FireRate:
                t.fireRate *= std::max(0.0f, 1.0f + m.value);
                break;
            case PlayerStat::CooldownReduction:
                t.cooldownFactor *= 1.0f - std::clamp(m.value, 0.0f, 0.9f);
                break;
            }
        }
    }
    t.maxHealth = TruncToInt(maxHealth);
    // Two 0.9 reductions multiply to about 0.01, which this lifts to 0.1.
    t.cooldownFactor = std::max(t.cooldownFactor, 0.1f);
    return t;
}

} // namespace horde
