#pragma once
// The game's inventory keys and units: what the saved inventory counts.
//
//   inv.GetCount(SavedDataTUType::CURRENCY);                 // coins
//   SavedDataTU cost(SavedDataTUCategory::UPGRADE, "damage", 3);
//
// Categories are stored by number, so their values must never change.
//
// Saved counts have sane ranges (SavedCountRange): a saved file is read into them, each count
// moved logged as one warning naming it, and the game's sums on levels stay inside them.
#include "game/items/Inventory.h"

#include <cstdint>
#include <string>

namespace horde {

enum class SavedDataTUCategory : int32_t {
    CURRENCY = 0,
    SKIN = 1,
    BEST_SCORE_DEFAULT = 10,
    PLAYER_LEVEL = 11,
    UPGRADE = 20,
};

struct SavedDataTUType : VARN::Toolkit::Inventory::TUTypeStrId<SavedDataTUCategory> {
    using Base = VARN::Toolkit::Inventory::TUTypeStrId<SavedDataTUCategory>;
    SavedDataTUType() = default;
    explicit SavedDataTUType(SavedDataTUCategory category, std::string id = {})
        : Base(category, std::move(id)) {}

    // The shared keys, each with an empty id.
    static const SavedDataTUType CURRENCY;
    static const SavedDataTUType BEST_SCORE_DEFAULT;
    static const SavedDataTUType LEVEL_IDX; // category PLAYER_LEVEL: index of the next level to play
};

inline const SavedDataTUType SavedDataTUType::CURRENCY{SavedDataTUCategory::CURRENCY};
inline const SavedDataTUType SavedDataTUType::BEST_SCORE_DEFAULT{SavedDataTUCategory::BEST_SCORE_DEFAULT};
inline const SavedDataTUType SavedDataTUType::LEVEL_IDX{SavedDataTUCategory::PLAYER_LEVEL};

// Highest player level (index of the next level to play) and upgrade level a save may hold.
inline constexpr int64_t kMaxPlayerLevel = 100000;
inline constexpr int64_t kMaxUpgradeLevel = 100000;
// Highest coin (or other) count read from a save: far above anything a game pays, and low
// enough that no sum of two saved counts, or of one and a run's winnings, nears the 64-bit limit.
inline constexpr int64_t kMaxSavedCount = 1'000'000'000'000'000;

struct SavedCountRange {
    int64_t min = 0;
    int64_t max = kMaxSavedCount;
};
// The range a saved count of this key is read into: 0..kMaxPlayerLevel for the player level,
// 0..kMaxUpgradeLevel for upgrades, 0..kMaxSavedCount for everything else.
SavedCountRange SavedCountRangeOf(const SavedDataTUType& key);
// "PLAYER_LEVEL", "UPGRADE \"damage\""...: how a warning names a key.
std::string SavedKeyName(const SavedDataTUType& key);

template <class V> void visit(SavedDataTUType& k, V& v) {
    visit(static_cast<SavedDataTUType::Base&>(k), v);
}

struct SavedDataTU : VARN::Toolkit::Inventory::TransactionUnit<SavedDataTUType> {
    using Base = VARN::Toolkit::Inventory::TransactionUnit<SavedDataTUType>;
    SavedDataTU() = default;
    SavedDataTU(SavedDataTUType t, int64_t c) : Base(std::move(t), c) {}
    SavedDataTU(SavedDataTUCategory category, std::string id, int64_t c)
        : Base(SavedDataTUType(category, std::move(id)), c) {}
};

template <class V> void visit(SavedDataTU& tu, V& v) {
    visit(static_cast<SavedDataTU::Base&>(tu), v);
}

using SavedDataTUList = VARN::Toolkit::Inventory::TransactionUnitList<SavedDataTU>;

class SavedDataInventory : public VARN::Toolkit::Inventory::Inventory<SavedDataTUType> {
public:
    // Inventory operations take the game's unit type directly.
    using Base = VARN::Toolkit::Inventory::Inventory<SavedDataTUType>;
    using Base::HasCost;
    using Base::PayCost;
    // As the generic inventory, except that levels (player and upgrades) stay inside their
    // range: a sum past it stops at its bound, with a warning.
    void AddReward(const SavedDataTUType& type, int64_t count);
    void AddReward(const SavedDataTU& tu) { AddReward(tu.type, tu.count); }
    void AddRewards(const SavedDataTUList& rewards) {
        for (const SavedDataTU& tu : rewards.content) {
            AddReward(tu);
        }
    }
    void SetCount(const SavedDataTUType& type, int64_t count);

    // Moves every count outside its SavedCountRangeOf into it, logging one warning per count
    // (`where` names the record, such as "/inventory"). Answers how many were moved.
    int ClampToSavedRanges(const std::string& where);
};

template <class V> void visit(SavedDataInventory& inv, V& v) {
    visit(static_cast<SavedDataInventory::Base&>(inv), v);
    if constexpr (V::kReading) {
        inv.ClampToSavedRanges(v.path());
    }
}

} // namespace horde

template <> struct std::hash<horde::SavedDataTUType> {
    size_t operator()(const horde::SavedDataTUType& k) const {
        return VARN::Toolkit::Inventory::TUTypeHash<horde::SavedDataTUType>()(k);
    }
};
