#pragma once
// The saved inventory as the application uses it: every change is saved at once and announced.
//
//   inv->savedDataController = engine::Handle<SavedDataController>(save);   // required
//   inv->OnWinCurrency(10, source);              // onWinCurrencies, +10 coins, save, onInventoryChanged
//   inv->PayCost({SavedDataTUType::CURRENCY, 30});  // false, nothing saved, when not covered
//
// Without a (live) save controller each call logs "AppInventoryController has no saved data
// controller" and does nothing (queries answer 0 / false).
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/items/SavedDataTU.h"

#include <cstdint>

namespace engine {
class Transform;
}
namespace horde {
class SavedDataController;
}

namespace VARN::AppCommon {

class AppInventoryController : public engine::Component {
public:
    engine::Handle<horde::SavedDataController> savedDataController;
    engine::Event<> onInventoryChanged;
    engine::Event<int64_t, engine::Transform*> onWinCurrencies;

    void AddReward(const horde::SavedDataTU& tu);
    void AddRewards(const horde::SavedDataTUList& list);
    void SetCount(const horde::SavedDataTUType& type, int64_t count);
    // Pays when covered (then saves and notifies) and answers true; false with nothing changed.
    bool PayCost(const horde::SavedDataTU& tu);
    bool HasCost(const horde::SavedDataTU& tu) const;
    // True when every unit is covered, each tested alone against the current counts.
    bool HasCosts(const horde::SavedDataTUList& list) const;
    // False (nothing paid) when HasCosts is false. Otherwise pays in order; a unit that can no
    // longer be paid (two units of one key) stops with false, the earlier units staying paid.
    // After paying all, notifies and answers true. Paid units are not saved here: the caller's
    // next save stores them.
    bool PayCosts(const horde::SavedDataTUList& list);

    void OnWinCurrency(int64_t count, engine::Transform* fromObj);
    void AddCurrencies(int64_t count);
    int64_t GetCurrencies() const;
    void NotifyUpdate() { onInventoryChanged.Invoke(); }

    void DebugRich(int64_t value);
    void DebugPoor();

private:
    horde::SavedDataInventory* Inventory() const;
    void SaveAndNotify();
};

} // namespace VARN::AppCommon
