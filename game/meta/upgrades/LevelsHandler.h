#pragma once
// Caches of the owned level and current value of every upgrade, refreshed from the saved
// inventory after every purchase and at set-up.
//
//   LevelsHandler h(def);                 // one float handler per upgrade, in list order
//   h.RefreshAll(def, inventory);          // then onRefreshed
//   h.GetLevel(key)->levelIdx;             // null for a key no upgrade has
#include "engine/event/Event.h"
#include "game/meta/upgrades/UpgradableDef.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace horde {

class BaseLevelHandler {
public:
    virtual ~BaseLevelHandler() = default;
    const UpgradableLevelsBase* levelsDef = nullptr;
    SavedDataTUType type;
    int levelIdx = 0; // owned level count

    // The current value record; null when the upgrade has none.
    virtual const UpgradableBase* BaseDef() const = 0;
    virtual void Refresh(const UpgradableDef& def, const SavedDataInventory& inventory) = 0;
};

template <class T> class LevelHandler : public BaseLevelHandler {
public:
    explicit LevelHandler(const UpgradableLevelsBase& levels) {
        levelsDef = &levels;
        type = levels.Type();
    }
    std::optional<T> levelDef;

    const UpgradableBase* BaseDef() const override { return levelDef ? &*levelDef : nullptr; }
    void Refresh(const UpgradableDef& def, const SavedDataInventory& inventory) override {
        const int64_t count = inventory.GetCount(type);
        // The saved inventory keeps levels in range; held here too, so `levelIdx + 1` never overflows.
        levelIdx = static_cast<int>(std::clamp<int64_t>(count, 0, kMaxUpgradeLevel));
        levelDef = def.GetLevel(type, levelIdx);
    }
};

class LevelsHandler {
public:
    // `def` must outlive the handler.
    explicit LevelsHandler(const UpgradableDef& def);

    std::vector<std::unique_ptr<BaseLevelHandler>> levelsHandlers;
    engine::Event<> onRefreshed;

    void RefreshAll(const UpgradableDef& def, const SavedDataInventory& inventory);
    // The first handler of that key, or null.
    BaseLevelHandler* GetLevel(const SavedDataTUType& key) const;
};

} // namespace horde
