/*
 * Wraps each inventory change in the same path: fetch the saved inventory through the handle,
 * change it, then let SaveAndNotify store it and tell the listeners. Coin methods are the same
 * operations on the CURRENCY key. PayCosts differs in that it notifies without saving.
 */
#include "game/items/AppInventoryController.h"

#include "engine/log/Log.h"
#include "game/save/SavedDataController.h"

namespace VARN::AppCommon {

using horde::SavedDataInventory;
using horde::SavedDataTU;
using horde::SavedDataTUList;
using horde::SavedDataTUType;

SavedDataInventory* AppInventoryController::Inventory() const {
    horde::SavedDataController* save = savedDataController.Get();
    if (!save) {
        engine::Log::Error("AppInventoryController has no saved data controller");
        return nullptr;
    }
    // Points into the save controller's own data, so it is fetched anew for each operation and not
    // kept.
    return &save->SavedData().inventory;
}

void AppInventoryController::SaveAndNotify() {
    // The handle is used untested: call this only after Inventory() gave a non-null pointer.
    // Saving comes first, so listeners run after the save call.
    savedDataController->SaveData();
    onInventoryChanged.Invoke();
}

void AppInventoryController::AddReward(const SavedDataTU& tu) {
    if (auto* inv = Inventory()) {
        inv->AddReward(tu);
        SaveAndNotify();
    }
}

void AppInventoryController::AddRewards(const SavedDataTUList& list) {
    if (auto* inv = Inventory()) {
        inv->AddRewards(list);
        SaveAndNotify();
    }
}

void AppInventoryController::SetCount(const SavedDataTUType& type, int64_t count) {
    if (auto* inv = Inventory()) {
        inv->SetCount(type, count);
        SaveAndNotify();
    }
}

bool AppInventoryController::PayCost(const SavedDataTU& tu) {
    auto* inv = Inventory();
    if (!inv || !inv->PayCost(tu)) {
        return false;
    }
    SaveAndNotify();
    return true;
}

bool AppInventoryController::HasCost(const SavedDataTU& tu) const {
    auto* inv = Inventory();
    return inv && inv->HasCost(tu);
}

bool AppInventoryController::HasCosts(const SavedDataTUList& list) const {
    auto* inv = Inventory();
    if (!inv) {
        return false;
    }
    // Nothing is deducted between tests: with 30 coins, two costs of 20 both pass. An empty list
    // is covered.
    for (const SavedDataTU& tu : list.content) {
        if (!inv->HasCost(tu)) {
            return false;
        }
    }
    return true;
}

bool AppInventoryController::PayCosts(const SavedDataTUList& list) {
    if (!HasCosts(list)) {
        return false;
    }
    // Not tested again, since HasCosts answers true only with an inventory.
    auto* inv = Inventory();
    for (const SavedDataTU& tu : list.content) {
        if (!inv->PayCost(tu)) {
            return false;
        }
    }
    onInventoryChanged.Invoke();
    return true;
}

void AppInventoryController::OnWinCurrency(int64_t count, engine::Transform* fromObj) {
    // Raised before the coins are added, so listeners still read the old balance here;
    // onInventoryChanged follows from AddCurrencies with the new one.
    onWinCurrencies.Invoke(count, fromObj);
    AddCurrencies(count);
}

void AppInventoryController::AddCurrencies(int64_t count) {
    AddReward(SavedDataTU(SavedDataTUType::CURRENCY, count));
}

int64_t AppInventoryController::GetCurrencies() const {
    auto* inv = Inventory();
    return inv ? inv->GetCount(SavedDataTUType::CURRENCY) : 0;
}

void AppInventoryController::DebugRich(int64_t value) {
    AddCurrencies(value);
}

void AppInventoryController::DebugPoor() {
    SetCount(SavedDataTUType::CURRENCY, 0);
}

} // namespace VARN::AppCommon
