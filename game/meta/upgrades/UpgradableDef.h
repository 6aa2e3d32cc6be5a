#pragma once
// Upgrades bought with coins (content/meta/upgrades.json): per upgrade, a cost and a value per
// level, both extended past the authored lists by a linear rule.
//
//   costs (100, 250), postCostInc 200      -> level 0: 100, 1: 250, 2: 450, 3: 650
//   levels (1.0, 1.5), postDelta 0.25, maxValue 2 -> level 2: 1.75, 3: 2.0, 9: 2.0 (no cap inside the list)
//
// The owned level of an upgrade is the saved inventory count of (UPGRADE, typeId).
// An upgrade with no cost costs 0, one with no level value has no value; SanitizeUpgradableDef
// warns about these, and replaces negative costs and values by 0, naming the upgrade.
#include "game/items/SavedDataTU.h"

#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace horde {

enum class UpgradeCondition { NONE = 0, OTHER_UPGRADE_LEVEL = 1 };
constexpr auto EnumEntries(UpgradeCondition) {
    return std::array{std::pair{UpgradeCondition::NONE, "NONE"},
                      std::pair{UpgradeCondition::OTHER_UPGRADE_LEVEL, "OTHER_UPGRADE_LEVEL"}};
}

// A per-level condition; nothing evaluates them, so they never block a purchase.
struct UpgradeConditionLevel {
    UpgradeCondition type = UpgradeCondition::NONE;
    std::string strValue;
    glm::vec3 vecValue{0.0f};
};
template <class V> void visit(UpgradeConditionLevel& r, V& v) {
    v("type", r.type);
    v("strValue", r.strValue);
    v("vecValue", r.vecValue);
}

struct UpgradableBase {};

struct UpgradableFloat : UpgradableBase {
    float value = 0.0f;
};
template <class V> void visit(UpgradableFloat& r, V& v) {
    v("value", r.value);
}

struct UpgradableLevelsBase {
    std::string caption;
    std::string localizationKey;
    std::string typeId;
    std::string thumb;
    std::vector<int> costs;
    int postCostInc = 0;
    int maxLevel = -1; // number of levels; -1: no limit
    std::vector<UpgradeConditionLevel> upgradeConditions;

    virtual ~UpgradableLevelsBase() = default;

    // (UPGRADE, typeId), a new key each time.
    SavedDataTUType Type() const { return SavedDataTUType(SavedDataTUCategory::UPGRADE, typeId); }
    // The localized text of localizationKey, or caption when the key is empty.
    std::string GetLocalizedName() const;
    // Cost of buying the level after `level`: the list, then + postCostInc per level past it.
    // 0 with an empty list or a negative level; never below 0; held at the int range.
    int GetPostCostLevel(int level) const;
    // upgradeConditions[level], or a NONE condition past the list.
    UpgradeConditionLevel GetLevelUpgradeCond(int level) const;
};
template <class V> void visit(UpgradableLevelsBase& r, V& v) {
    v("caption", r.caption);
    v("localizationKey", r.localizationKey);
    v("typeId", r.typeId);
    v("thumb", r.thumb);
    v("costs", r.costs);
    v("postCostInc", r.postCostInc);
    v("maxLevel", r.maxLevel);
    v("upgradeConditions", r.upgradeConditions);
}

template <class T> struct UpgradableLevels : UpgradableLevelsBase {
    std::vector<T> levels;

    // The value past the list, `delta` levels after `lastLevel`; unchanged by default.
    virtual T GetPostLevel(const T& lastLevel, int /*delta*/) const { return lastLevel; }
    // The value record of `level`: the list, then GetPostLevel. None with an empty list or a
    // negative level.
    std::optional<T> GetPostStatLevel(int level) const {
        if (levels.empty() || level < 0) {
            return std::nullopt;
        }
        const int n = static_cast<int>(levels.size());
        if (level < n) {
            return levels[static_cast<size_t>(level)];
        }
        return GetPostLevel(levels.back(), level - n + 1);
    }
};

struct UpgradableSimpleFloat : UpgradableLevels<UpgradableFloat> {
    float postDelta = 0.0f;
    float maxValue = -1.0f; // cap of the values past the list when > 0

    UpgradableFloat GetPostLevel(const UpgradableFloat& lastLevel, int delta) const override;
};
template <class V> void visit(UpgradableSimpleFloat& r, V& v) {
    visit(static_cast<UpgradableLevelsBase&>(r), v);
    v("levels", r.levels);
    v("postDelta", r.postDelta);
    v("maxValue", r.maxValue);
}

struct UpgradableDef {
    float chanceToGetFreeIncrementalUpgrade = 0.33f;
    std::vector<UpgradableSimpleFloat> upgradableList;
    float freeUpgradeMinDelay = 0.0f; // seconds of game time
    int freeUpgradeMinStatLevelIdx = 0;
    int freeUpgradeMinPlayerLevel = 0;

    // The first upgrade with that key, or null.
    const UpgradableSimpleFloat* GetLevelsDef(const SavedDataTUType& key) const;
    // (CURRENCY, cost of `level`); cost 0 when no upgrade has that key.
    SavedDataTU GetLevelCost(const SavedDataTUType& key, int level) const;
    // The value record of `level`; none when no upgrade has that key.
    std::optional<UpgradableFloat> GetLevel(const SavedDataTUType& key, int level) const;
    UpgradeConditionLevel GetLevelUpgradeCond(const SavedDataTUType& key, int level) const;
};
template <class V> void visit(UpgradableDef& r, V& v) {
    v("chanceToGetFreeIncrementalUpgrade", r.chanceToGetFreeIncrementalUpgrade);
    v("upgradableList", r.upgradableList);
    v("freeUpgradeMinDelay", r.freeUpgradeMinDelay);
    v("freeUpgradeMinStatLevelIdx", r.freeUpgradeMinStatLevelIdx);
    v("freeUpgradeMinPlayerLevel", r.freeUpgradeMinPlayerLevel);
}

// Warns once per problem, naming the upgrade: no typeId, no cost (levels then cost 0), no level
// value (no value), negative costs, postCostInc or values (replaced by 0). Answers the number of
// warnings.
int SanitizeUpgradableDef(UpgradableDef& def, const std::string& file);

} // namespace horde
