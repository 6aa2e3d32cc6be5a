#include "game/items/LootTables.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace horde {

const ItemData* LootPoolSO::GetRandomItem(VARN::Toolkit::Random& rng) const {
    // Entries without a positive weight never win (a draw of 0 would otherwise pick them).
    double total = 0.0;
    for (const Entry& e : entries) {
        if (e.weight > 0.0f) {
            total += e.weight;
        }
    }
    if (entries.empty() || !(total > 0.0)) {
        return nullptr;
    }
    double r = rng.NextDouble() * total;
    for (const Entry& e : entries) {
        if (!(e.weight > 0.0f)) {
            continue;
        }
        if (r <= e.weight) {
            return e.item.get();
        }
        r -= e.weight;
    }
    // Rounding can leave r a hair above the last weight: the last positive entry then wins.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->weight > 0.0f) {
            return it->item.get();
        }
    }
    return nullptr;
}

const RarityDefinition* WaveLootTableSO::RarityForValue(double v) const {
    // Rarities with no chance are never drawn, not even by a draw of exactly 0.
    double sum = 0.0;
    const RarityDropChance* lastPositive = nullptr;
    for (const RarityDropChance& c : dropChancePerRarity) {
        if (c.dropChance > 0.0f) {
            sum += c.dropChance;
            lastPositive = &c;
        }
    }
    if (lastPositive == nullptr) {
        return nullptr;
    }
    double running = 0.0;
    for (const RarityDropChance& c : dropChancePerRarity) {
        if (!(c.dropChance > 0.0f)) {
            continue;
        }
        running += c.dropChance;
        if (running >= sum * v) {
            return c.rarity.get();
        }
    }
    return lastPositive->rarity.get();
}

bool ApproximatelyHundred(double sum) {
    const double tolerance = std::max(1e-6 * std::max(std::abs(sum), 100.0),
                                      8.0 * static_cast<double>(std::numeric_limits<float>::denorm_min()));
    return std::abs(100.0 - sum) < tolerance;
}

bool WaveLootTableSO::ValidateRarityTotal() const {
    double sum = 0.0;
    for (const RarityDropChance& c : dropChancePerRarity) {
        sum += c.dropChance;
    }
    return ApproximatelyHundred(sum);
}

bool WaveLootTableSO::ValidateLevelTotal() const {
    double sum = 0.0;
    for (float c : levelChancePerWave) {
        sum += c;
    }
    return ApproximatelyHundred(sum);
}

} // namespace horde
