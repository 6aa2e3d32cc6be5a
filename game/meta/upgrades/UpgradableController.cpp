#include "game/meta/upgrades/UpgradableController.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/items/AppInventoryController.h"
#include "game/publisher/MetaQuill.h"
#include "game/save/SavedDataController.h"

#include <algorithm>

namespace horde {

namespace {

bool RewardedVideoAvailable() {
    VARN::MetaQuill* quill = VARN::MetaQuill::Instance();
    return quill != nullptr && quill->IsRewardedVideoAvailable();
}

} // namespace

UpgradableController::UpgradableController(const UpgradableDef* upgradableDef, std::optional<uint64_t> seed)
    : def(upgradableDef), random_(seed ? *seed : VARN::Toolkit::ClockSeed()) {}

SavedDataInventory* UpgradableController::Inventory() const {
    SavedDataController* save = savedDataController.Get();
    return save != nullptr ? &save->SavedData().inventory : nullptr;
}

double UpgradableController::Now() const {
    return scene().clock().time();
}

void UpgradableController::Save() {
    if (SavedDataController* save = savedDataController.Get()) {
        save->SaveData();
    }
}

void UpgradableController::Setup() {
    // Static, so the pointer stored in def stays valid after Setup returns. An empty list gives no
    // handlers, hence nothing to buy or offer.
    static const UpgradableDef kEmpty;
    if (def == nullptr) {
        engine::Log::Warning("UpgradableController has no upgrade definitions: no upgrade is offered");
        def = &kEmpty;
    }
    // Built before the save check, so without a save controller the handlers exist but stay at
    // level 0. Readers holding the pointer from an earlier Setup keep that older object alive.
    levelsHandler_ = std::make_shared<LevelsHandler>(*def);
    SavedDataController* save = savedDataController.Get();
    if (save == nullptr) {
        engine::Log::Error("UpgradableController has no saved data controller");
        return;
    }
    saveSub_ = save->onStoredPlayerDataUpdated.Subscribe([this] { ResetDelayRefreshUpgrade(); });
    UpdateCurrentLevelsHandler();
}

BaseLevelHandler* UpgradableController::GetLevel(const SavedDataTUType& key) const {
    return levelsHandler_ ? levelsHandler_->GetLevel(key) : nullptr;
}

bool UpgradableController::IsAtMax(const BaseLevelHandler* handler) const {
    if (handler == nullptr || handler->levelsDef == nullptr) {
        return false;
    }
    const int maxLevel = handler->levelsDef->maxLevel;
    // levelIdx counts from 0, so the last index is maxLevel - 1: with maxLevel 5, index 3 can
    // still be upgraded and index 4 cannot. A maxLevel of 0 or 1 is at max from the start.
    return maxLevel >= 0 && handler->levelIdx >= maxLevel - 1;
}

SavedDataTU UpgradableController::GetLevelCost(const BaseLevelHandler* handler) const {
    if (handler == nullptr || def == nullptr) {
        return SavedDataTU(SavedDataTUType::CURRENCY, 0);
    }
    return def->GetLevelCost(handler->type, handler->levelIdx);
}

// Compares the cached level's cost with the live inventory, so the handler must have been
// refreshed since the last change of level.
bool UpgradableController::CanUpgrade(const BaseLevelHandler* handler) const {
    if (handler == nullptr || IsAtMax(handler)) {
        return false;
    }
    const SavedDataInventory* inv = Inventory();
    return inv != nullptr && inv->HasCost(GetLevelCost(handler));
}

bool UpgradableController::Listed(const SavedDataTUType& key) const {
    return std::find(currentFreeUpgrades.begin(), currentFreeUpgrades.end(), key) !=
           currentFreeUpgrades.end();
}

bool UpgradableController::IsUpgradeFree(const SavedDataTUType& key) const {
    return Listed(key);
}

bool UpgradableController::CanItemBeFree(const BaseLevelHandler* handler) const {
    // CanUpgrade is false both for missing coins and at the maximum level, so the maximum has to
    // be excluded separately.
    return handler != nullptr && !CanUpgrade(handler) && !IsAtMax(handler);
}

UpgradeConditionLevel UpgradableController::GetLevelUpgradeCond(const BaseLevelHandler* handler) const {
    if (handler == nullptr || def == nullptr) {
        return UpgradeConditionLevel{};
    }
    return def->GetLevelUpgradeCond(handler->type, handler->levelIdx);
}

// A key on offer goes only through the video and never falls back to coins. The callback may run
// after this method returns.
void UpgradableController::TryUpgrade(const SavedDataTUType& key, const std::function<void(bool)>& callback) {
    if (Listed(key)) {
        // The key is captured by copy: Upgrade clears currentFreeUpgrades, which would invalidate
        // a reference into that list.
        auto done = [this, key, callback](bool completed) {
            if (completed) {
                Upgrade(key, true);
            }
            if (callback) {
                callback(completed);
            }
        };
        if (VARN::MetaQuill* quill = VARN::MetaQuill::Instance()) {
            quill->ShowRewardedVideo(done, "upgrade");
        } else {
            done(false);
        }
        return;
    }
    const bool ok = Upgrade(key, false);
    if (callback) {
        callback(ok);
    }
}

bool UpgradableController::Upgrade(const SavedDataTUType& key, bool free) {
    BaseLevelHandler* handler = GetLevel(key);
    const bool ok = CanUpgrade(handler);
    // A free upgrade skips the affordability check, since offers are drawn from upgrades the
    // player cannot pay for.
    if (!free && !ok) {
        return false;
    }
    SavedDataInventory* inv = Inventory();
    if (inv == nullptr) {
        engine::Log::Error("UpgradableController has no saved data controller");
        return false;
    }
    if (free) {
        // One completed video uses up the whole set of offers, not just the chosen key.
        currentFreeUpgrades.clear();
    } else {
        // The cost is read before the count rises, while levelIdx is still the old level. A failed
        // payment returns before anything is granted.
        const SavedDataTU cost = GetLevelCost(handler);
        auto* appInventory = appInventoryController.Get();
        const bool paid = appInventory != nullptr ? appInventory->PayCost(cost) : inv->PayCost(cost);
        if (!paid) {
            return false;
        }
    }
    // The order matters: the count rises first so that the refresh reads it, and listeners are
    // told only once the handlers show the new level.
    inv->AddReward(key, 1);
    delayRefreshUpgrade = Now();
    UpdateCurrentLevelsHandler();
    onUpgradesChanged.Invoke();
    Save();
    return true;
}

void UpgradableController::UpgradeFree(const SavedDataTUType& key) {
    if (!Listed(key)) {
        engine::Log::Error("Trying to upgrade for free whereas not current free upgrade");
    }
}

void UpgradableController::SetLevel(const SavedDataTUType& key, int level) {
    SavedDataInventory* inv = Inventory();
    if (inv == nullptr) {
        engine::Log::Error("UpgradableController has no saved data controller");
        return;
    }
    inv->SetCount(key, std::max(level, 0));
    Save();
}

void UpgradableController::UpdateFreeUpgrade(long long playerLevel) {
    // A delay of -1 means no check is pending, so offers already drawn stay untouched until a save
    // or purchase restarts the timer.
    if (delayRefreshUpgrade == -1.0 || def == nullptr || !levelsHandler_ ||
        playerLevel < def->freeUpgradeMinPlayerLevel) {
        return;
    }
    // Stays true only if every upgrade can be bought now. One upgrade at its maximum makes it
    // false, and an empty list leaves it true.
    bool allAffordable = true;
    for (const auto& handler : levelsHandler_->levelsHandlers) {
        allAffordable = allAffordable && CanUpgrade(handler.get());
        // One offer that became affordable or reached its maximum withdraws them all. The list is
        // then empty, so the event fires at most once in this loop.
        if (!currentFreeUpgrades.empty() && Listed(handler->type) && !CanItemBeFree(handler.get())) {
            currentFreeUpgrades.clear();
            onFreeItemsUpdated.Invoke();
        }
    }
    if (allAffordable) {
        // With everything affordable there is nothing to give away, so the pending check is
        // cancelled along with the offers.
        delayRefreshUpgrade = -1.0;
        if (!currentFreeUpgrades.empty()) {
            currentFreeUpgrades.clear();
            onFreeItemsUpdated.Invoke();
        }
        return;
    }
    // With a minimum delay of 30 and a purchase at time 100, the draw waits until the clock is
    // past 130. If no video is available the check stays pending and is retried on the next call.
    if (RewardedVideoAvailable() && Now() - delayRefreshUpgrade > def->freeUpgradeMinDelay) {
        // Cleared before the draw, so the next one needs a new save or purchase even if this one
        // picks nothing.
        delayRefreshUpgrade = -1.0;
        DrawFreeUpgrade();
        onFreeItemsUpdated.Invoke();
    }
}

void UpgradableController::DrawFreeUpgrade() {
    if (def == nullptr || !levelsHandler_) {
        return;
    }
    if (!currentFreeUpgrades.empty()) {
        // Offers that all still qualify are kept as they are; a single one that no longer does
        // causes a complete redraw.
        const bool stillFree =
            std::all_of(currentFreeUpgrades.begin(), currentFreeUpgrades.end(),
                        [this](const SavedDataTUType& k) { return CanItemBeFree(GetLevel(k)); });
        if (stillFree) {
            return;
        }
        currentFreeUpgrades.clear();
    }
    for (const auto& handler : levelsHandler_->levelsHandlers) {
        if (handler->levelIdx < def->freeUpgradeMinStatLevelIdx || Listed(handler->type) ||
            !CanItemBeFree(handler.get())) {
            continue;
        }
        // Each eligible upgrade gets its own random number, so a draw can offer several upgrades
        // or none. Skipped upgrades use no number, so a fixed seed repeats the result only for the
        // same eligible set.
        if (random_.NextDouble() < def->chanceToGetFreeIncrementalUpgrade) {
            currentFreeUpgrades.push_back(handler->type);
        }
    }
}

void UpgradableController::ResetDelayRefreshUpgrade() {
    // Each stored-data update pushes the draw further away, which is why offers appear only after
    // a quiet period.
    delayRefreshUpgrade = Now();
}

void UpgradableController::UpdateCurrentLevelsHandler() {
    const SavedDataInventory* inv = Inventory();
    if (!levelsHandler_ || inv == nullptr || def == nullptr) {
        return;
    }
    levelsHandler_->RefreshAll(*def, *inv);
}

void UpgradableController::TestUpgrade() {
    TryUpgrade(testUpgradeType, [](bool) {});
}

} // namespace horde
