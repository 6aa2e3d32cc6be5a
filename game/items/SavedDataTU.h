#pragma once
// The game's inventory keys and units: what the saved inventory counts.
//
//   inv.GetCount(SavedDataTUType::CURRENCY);                 // coins
//   SavedDataTU cost(SavedDataTUCategory::UPGRADE, "damage", 3);
//
// Categories are stored by number, so their values must never change.
#include "game/items/Inventory.h"

#include <cstdint>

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
    using Base::AddReward;
    using Base::HasCost;
    using Base::PayCost;
    void AddRewards(const SavedDataTUList& rewards) {
        for (const SavedDataTU& tu : rewards.content) {
            Base::AddReward(tu);
        }
    }
};

template <class V> void visit(SavedDataInventory& inv, V& v) {
    visit(static_cast<SavedDataInventory::Base&>(inv), v);
}

} // namespace horde

template <> struct std::hash<horde::SavedDataTUType> {
    size_t operator()(const horde::SavedDataTUType& k) const {
        return VARN::Toolkit::Inventory::TUTypeHash<horde::SavedDataTUType>()(k);
    }
};
