#pragma once
// Buys upgrade levels with coins and now and then offers unaffordable upgrades for free in
// exchange for a rewarded video.
//
//   auto* up = go->AddComponent<UpgradableController>(&def);   // def outlives the controller
//   up->savedDataController = save; up->appInventoryController = inventory;
//   up->Setup();                                  // handlers from the saved inventory
//   up->TryUpgrade(key, [](bool ok) { ... });     // free offer: rewarded video; else coins
//   up->UpdateFreeUpgrade(playerLevel);           // every frame (the application controller)
//
// - A key no upgrade has: cost 0, not upgradable, not at max, no value.
// - maxLevel 5 allows level indices 0..4; maxLevel -1 has no limit.
// - Free offers live in memory only. A draw happens at most once per quiet period of
//   freeUpgradeMinDelay game seconds after the last save or purchase, only while a rewarded
//   video is available (the publisher gateway's answer; none without a MetaQuill).
// - Coins are paid through the application inventory when one is set (it saves and notifies),
//   otherwise straight from the saved inventory.
// - Without a (live) save controller Setup logs an error and purchases answer false.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/meta/upgrades/LevelsHandler.h"
#include "game/toolkit/random/Random.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace VARN::AppCommon {
class AppInventoryController;
}

namespace horde {

class SavedDataController;

class UpgradableController : public engine::Component {
public:
    // Seeded from the clock; pass a seed for reproducible draws.
    explicit UpgradableController(const UpgradableDef* def = nullptr,
                                  std::optional<uint64_t> seed = std::nullopt);

    const UpgradableDef* def = nullptr;
    engine::Handle<SavedDataController> savedDataController;
    engine::Handle<VARN::AppCommon::AppInventoryController> appInventoryController;
    SavedDataTUType testUpgradeType;
    std::vector<SavedDataTUType> currentFreeUpgrades;
    double delayRefreshUpgrade = -1.0; // game time of the last purchase or save; -1: no check pending

    engine::Event<> onFreeItemsUpdated;
    engine::Event<> onUpgradesChanged;

    // The handlers of the last Setup (shared with the readers that cached them); null before.
    const std::shared_ptr<LevelsHandler>& CurrentLevelsHandler() const { return levelsHandler_; }

    void Setup();
    bool IsAtMax(const BaseLevelHandler* handler) const;
    SavedDataTU GetLevelCost(const BaseLevelHandler* handler) const;
    bool CanUpgrade(const BaseLevelHandler* handler) const;
    bool IsUpgradeFree(const SavedDataTUType& key) const;
    bool CanItemBeFree(const BaseLevelHandler* handler) const;
    UpgradeConditionLevel GetLevelUpgradeCond(const BaseLevelHandler* handler) const;
    // Null for a key no upgrade has.
    BaseLevelHandler* GetLevel(const SavedDataTUType& key) const;

    void TryUpgrade(const SavedDataTUType& key, const std::function<void(bool)>& callback);
    bool Upgrade(const SavedDataTUType& key, bool free);
    // Validation only: logs "Trying to upgrade for free whereas not current free upgrade" when
    // `key` is not on offer.
    void UpgradeFree(const SavedDataTUType& key);
    // Sets the owned level count and saves at once (negative levels count as 0).
    void SetLevel(const SavedDataTUType& key, int level);
    void UpdateFreeUpgrade(long long playerLevel);
    void ResetDelayRefreshUpgrade();
    void UpdateCurrentLevelsHandler();
    void TestUpgrade();
    // The draw of free offers (see the header); public for the debug panel.
    void DrawFreeUpgrade();

    VARN::Toolkit::Random& random() { return random_; }

private:
    SavedDataInventory* Inventory() const;
    bool Listed(const SavedDataTUType& key) const;
    double Now() const;
    void Save();

    std::shared_ptr<LevelsHandler> levelsHandler_;
    engine::Subscription saveSub_;
    VARN::Toolkit::Random random_;
};

} // namespace horde
