/*
 * Answers what a level of an upgrade costs and is worth, and cleans the loaded definitions. The
 * lookups on the whole definition find the upgrade by key, then leave the level arithmetic to that
 * entry. SanitizeUpgradableDef changes the entries in place, so it belongs before any handler
 * caches values from them.
 */
#include "game/meta/upgrades/UpgradableDef.h"

#include "engine/log/Log.h"
#include "game/toolkit/localization/LocalizationManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace horde {

std::string UpgradableLevelsBase::GetLocalizedName() const {
    if (localizationKey.empty()) {
        return caption;
    }
    using VARN::Toolkit::Localization::LocalizationManager;
    const LocalizationManager* lm = LocalizationManager::Instance();
    // The caption also serves when no localization manager exists.
    return lm != nullptr ? lm->Localize(localizationKey) : caption;
}

int UpgradableLevelsBase::GetPostCostLevel(int level) const {
    if (costs.empty() || level < 0) {
        return 0;
    }
    const int n = static_cast<int>(costs.size());
    // Computed in 64 bits so that a high level cannot overflow before the clamp. With costs (100,
    // 250) and an increment of 200, level 3 is 3 - 2 + 1 = 2 steps past the list: 250 + 2 * 200 =
    // 650.
    int64_t cost = level < n ? costs[static_cast<size_t>(level)]
                             : int64_t{costs.back()} + int64_t{level - n + 1} * postCostInc;
    cost = std::clamp<int64_t>(cost, 0, std::numeric_limits<int>::max());
    return static_cast<int>(cost);
}

UpgradeConditionLevel UpgradableLevelsBase::GetLevelUpgradeCond(int level) const {
    if (level >= 0 && level < static_cast<int>(upgradeConditions.size())) {
        return upgradeConditions[static_cast<size_t>(level)];
    }
    return UpgradeConditionLevel{};
}

// delta is 1 for the first level past the list. The cap applies only here, so a maxValue below the
// last listed value would make the upgrade drop at that point.
UpgradableFloat UpgradableSimpleFloat::GetPostLevel(const UpgradableFloat& lastLevel, int delta) const {
    UpgradableFloat r;
    r.value = lastLevel.value + postDelta * static_cast<float>(delta);
    if (maxValue > 0.0f) {
        r.value = std::min(r.value, maxValue);
    }
    return r;
}

const UpgradableSimpleFloat* UpgradableDef::GetLevelsDef(const SavedDataTUType& key) const {
    // Ids are compared only within the UPGRADE category, so an item of another category with the
    // same id does not match.
    if (key.type != SavedDataTUCategory::UPGRADE) {
        return nullptr;
    }
    for (const UpgradableSimpleFloat& u : upgradableList) {
        if (u.typeId == key.id) {
            return &u;
        }
    }
    return nullptr;
}

SavedDataTU UpgradableDef::GetLevelCost(const SavedDataTUType& key, int level) const {
    const UpgradableSimpleFloat* u = GetLevelsDef(key);
    return SavedDataTU(SavedDataTUType::CURRENCY, u != nullptr ? u->GetPostCostLevel(level) : 0);
}

std::optional<UpgradableFloat> UpgradableDef::GetLevel(const SavedDataTUType& key, int level) const {
    const UpgradableSimpleFloat* u = GetLevelsDef(key);
    return u != nullptr ? u->GetPostStatLevel(level) : std::nullopt;
}

UpgradeConditionLevel UpgradableDef::GetLevelUpgradeCond(const SavedDataTUType& key, int level) const {
    const UpgradableSimpleFloat* u = GetLevelsDef(key);
    return u != nullptr ? u->GetLevelUpgradeCond(level) : UpgradeConditionLevel{};
}

int SanitizeUpgradableDef(UpgradableDef& def, const std::string& file) {
    int warnings = 0;
    auto warn = [&](const UpgradableSimpleFloat& u, const std::string& what) {
        ++warnings;
        // An entry without a typeId is named by its quoted caption, so the warning can still be
        // traced to it.
        const std::string name = u.typeId.empty() ? "\"" + u.caption + "\"" : u.typeId;
        engine::Log::Warning(file + ": upgrade " + name + " " + what);
    };
    for (UpgradableSimpleFloat& u : def.upgradableList) {
        if (u.typeId.empty()) {
            warn(u, "has no typeId: it can never be bought or read");
        }
        if (u.costs.empty()) {
            warn(u, "has no cost: every level costs 0");
        }
        if (u.levels.empty()) {
            warn(u, "has no level value: readers use their fallback");
        }
        // Signs are noted before the values are overwritten, and one warning covers the whole
        // entry: costs (100, -5) with increment -10 become (100, 0) and 0, and count once.
        bool negativeCost = u.postCostInc < 0;
        for (int& c : u.costs) {
            negativeCost = negativeCost || c < 0;
            c = std::max(c, 0);
        }
        u.postCostInc = std::max(u.postCostInc, 0);
        if (negativeCost) {
            warn(u, "has negative costs: 0 is used instead");
        }
        bool badValue = !std::isfinite(u.postDelta) || u.postDelta < 0.0f;
        for (UpgradableFloat& l : u.levels) {
            // The finite test is needed because NaN < 0 is false, so the sign test alone would let
            // NaN through.
            if (!std::isfinite(l.value) || l.value < 0.0f) {
                badValue = true;
                l.value = 0.0f;
            }
        }
        // Tested again instead of using badValue, which may be true only because of a listed
        // level; a valid postDelta must then survive.
        if (!std::isfinite(u.postDelta) || u.postDelta < 0.0f) {
            u.postDelta = 0.0f;
        }
        if (badValue) {
            warn(u, "has negative or invalid values: 0 is used instead");
        }
    }
    return warnings;
}

} // namespace horde
