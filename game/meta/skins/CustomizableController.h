#pragma once
// Which customizable items (skins...) the player owns and selects, kept in the saved data.
//
//   CustomizableController<PlayerSkinDef, PlayerSkinData> skins(save, {
//       .getDefList = [&] () -> const std::vector<PlayerSkinDef>& { return meta.playerSkins; },
//       .getSavedData = [&] () -> CustomizablesDataBase<PlayerSkinData>& { return
//       save->SavedData().playerSkins; }, .apply = [&](const PlayerSkinDef& d) { core->SetPlayerSkin(&d); },
//       .pay = [&](const SavedDataTU& cost) { return inventory->PayCost(cost); }});
//   skins.GetCurrent();          // forced item, else the saved one, else the default (first) one
//   skins.Purchase(def);         // false when locked, not affordable or the payment fails
//
// - Items are known by name; the saved entry of an item is created (and saved) on first lookup.
// - A saved selection that names no item falls back to the default item with a warning naming
//   it; the saved entries are kept.
// - An item that costs nothing and is unlocked is owned without any saved flag.
// - The saved record is looked up through getSavedData at every call, so a data reset is safe.
// - With an empty item list GetCurrent answers null (one warning) and nothing is applied.
#include "engine/event/Event.h"
#include "engine/log/Log.h"
#include "engine/scene/Handle.h"
#include "game/items/SavedDataTU.h"
#include "game/save/SavedDataController.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace horde {

template <class Def, class Data> class CustomizableController {
public:
    struct Callbacks {
        std::function<const std::vector<Def>&()> getDefList;
        std::function<CustomizablesDataBase<Data>&()> getSavedData;
        std::function<void(const Def&)> apply;
        std::function<bool(const SavedDataTU&)> pay;
    };

    CustomizableController(engine::Handle<SavedDataController> save, Callbacks callbacks)
        : savedDataController(save), callbacks_(std::move(callbacks)) {}

    engine::Handle<SavedDataController> savedDataController;
    engine::Event<> onChanged;
    engine::Event<const Def&> onPurchased;
    engine::Event<const Def&> onForceUnlock;

    // Overrides the selection in memory (not saved); null clears it. Raises onChanged.
    void SetForcedValue(const Def* def) {
        forced_ = def;
        onChanged.Invoke();
    }
    const Def* ForcedValue() const { return forced_; }

    const std::vector<Def>& GetDefList() const { return callbacks_.getDefList(); }

    const Def* GetCurrent() {
        if (forced_ != nullptr) {
            return forced_;
        }
        const std::string& id = GetSavedValue().currentId;
        if (const Def* d = Find(id)) {
            return d;
        }
        if (!id.empty()) {
            engine::Log::Warning("Saved selection \"" + id + "\" matches no item; using the default one");
        }
        SetDefault();
        return Find(GetSavedValue().currentId);
    }
    CustomizablesDataBase<Data>& GetSavedValue() const { return callbacks_.getSavedData(); }
    // The saved entry of the current item (null with no item).
    Data* GetCurrentData() {
        const Def* d = GetCurrent();
        return d != nullptr ? &GetData(*d) : nullptr;
    }
    // The saved entry of `def`, created (not owned) and saved when missing.
    Data& GetData(const Def& def) {
        auto& list = GetSavedValue().customizablesList;
        for (Data& e : list) {
            if (e.id == def.name) {
                return e;
            }
        }
        Data entry{};
        entry.id = def.name;
        entry.unlocked = false;
        list.push_back(entry);
        Save();
        return GetSavedValue().customizablesList.back();
    }

    // Marks the first item owned and selects it (nothing with an empty list).
    void SetDefault() {
        const auto& defs = GetDefList();
        if (defs.empty()) {
            if (!warnedEmpty_) {
                warnedEmpty_ = true;
                engine::Log::Warning("No customizable item is defined: nothing to select");
            }
            return;
        }
        GetData(defs.front()).unlocked = true;
        SetCurrentValue(defs.front());
    }
    // Selects `def` (saved), applies it and raises onChanged.
    void SetCurrentValue(const Def& def) {
        GetData(def);
        GetSavedValue().currentId = def.name;
        if (callbacks_.apply) {
            callbacks_.apply(def);
        }
        onChanged.Invoke();
        Save();
    }
    // Applies the current item. A forced item is applied without becoming the saved selection,
    // so clearing the override brings the player's own choice back.
    void ApplyCurrent() {
        if (forced_ != nullptr) {
            if (callbacks_.apply) {
                callbacks_.apply(*forced_);
            }
            onChanged.Invoke();
            return;
        }
        if (const Def* d = GetCurrent()) {
            SetCurrentValue(*d);
        }
    }

    std::vector<const Def*> GetOwnedList() {
        std::vector<const Def*> out;
        for (const Def& d : GetDefList()) {
            if (IsOwned(d)) {
                out.push_back(&d);
            }
        }
        return out;
    }
    bool IsUnlocked(const Def& def) { return def.unlocked || GetData(def).forceUnlock; }
    void ForceUnlock(const Def& def) {
        GetData(def).forceUnlock = true;
        Save();
        onForceUnlock.Invoke(def);
    }
    bool CanPurchase(const Def& def) {
        if (!IsUnlocked(def)) {
            return false;
        }
        SavedDataController* save = savedDataController.Get();
        return save != nullptr && save->SavedData().inventory.HasCost(Cost(def));
    }
    bool Purchase(const Def& def) {
        if (!CanPurchase(def)) {
            return false;
        }
        if (!callbacks_.pay || !callbacks_.pay(Cost(def))) {
            return false;
        }
        SetOwned(def);
        return true;
    }
    void SetOwned(const Def& def) {
        GetData(def).unlocked = true;
        onPurchased.Invoke(def);
        Save();
    }
    void SetNotOwned(const Def& def, bool save) {
        GetData(def).unlocked = false;
        if (save) {
            Save();
        }
    }
    bool IsOwned(const Def& def) {
        if (def.GetPurchaseCost() == 0 && def.unlocked) {
            return true;
        }
        return GetData(def).unlocked;
    }
    bool IsOwned(const std::string& id) {
        const Def* d = Find(id);
        return d != nullptr && IsOwned(*d);
    }
    // The item of that name, or null.
    const Def* Find(const std::string& id) const {
        if (id.empty()) {
            return nullptr;
        }
        for (const Def& d : GetDefList()) {
            if (d.name == id) {
                return &d;
            }
        }
        return nullptr;
    }

private:
    // Coins, as a 32-bit count (costs beyond it are held at its maximum).
    static SavedDataTU Cost(const Def& def) {
        const int64_t c = std::min<int64_t>(def.GetPurchaseCost(), std::numeric_limits<int32_t>::max());
        return SavedDataTU(SavedDataTUType::CURRENCY, static_cast<int32_t>(c));
    }
    void Save() {
        if (SavedDataController* save = savedDataController.Get()) {
            save->SaveData();
        }
    }

    Callbacks callbacks_;
    const Def* forced_ = nullptr;
    bool warnedEmpty_ = false;
};

} // namespace horde
