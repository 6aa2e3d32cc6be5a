#pragma once
// The player's live items during a run: weapons, activables and perks, each an ItemRuntime on
// its own object, within the slot limits of `config`. It is the player's equipment: the player
// fires the weapon in hand, and its activable key uses the activable in slot 0.
//
//   eq->Initialize(weaponsPool, activablesPool);  // creates the starting weapons, activables, perks
//   eq->AddToEquipment(pickup->Loot());           // a full category replaces the item in slot 0
//   eq->EquipWeapon(eq->GetNextIndex(), false);   // the weapon in hand
//   eq->UseActivable(0);                          // through the IItemEffectTarget on this object
//
// Adding an item hands its ItemDef to every IItemDataReceiver below it, mounts weapons on
// `weaponSocket` (inactive until put in hand), re-applies the perks (see PerkModifiers.h) to
// the IPerkTarget on this object, then raises onEquipmentChanged.
// A weapon item's object is configured through WeaponItemConfFromItem (the rows of its rarity,
// its level), initialised with the player as owner, and put in hand; the weapon it replaces is
// destroyed.
// Bad input: a null runtime, a runtime without item data or already held logs a warning and
// changes nothing; a slot limit below 1 counts as 1.
#include "engine/event/Event.h"
#include "game/items/EquipmentConfigSO.h"
#include "game/items/PerkModifiers.h"
#include "game/player/PlayerEquipment.h"

#include <string>
#include <vector>

namespace horde {

class ItemRuntime;
class Weapon;

class EquipmentManager : public PlayerEquipment {
public:
    EquipmentConfigSO config;
    engine::Handle<engine::GameObject> weaponSocket; // this object when unset
    std::vector<ItemDef> startingWeapons;
    std::vector<ItemDef> startingActivablesIds;
    std::vector<ItemDef> startingPerksIds;

    std::vector<engine::Handle<ItemRuntime>> weapons;
    std::vector<engine::Handle<ItemRuntime>> activables;
    std::vector<engine::Handle<ItemRuntime>> perks;
    int equippedIndex = -1;

    // Fills the config and starting lists from an authored definition. Without a call before
    // Awake, the run's equipment definition (ItemCatalogProvider) is used when there is one.
    void Configure(const PlayerEquipmentDef& def);
    void Awake() override;
    // Creates the starting items (weapons, activables, then perks) in order; entries without data
    // or of another kind are skipped. The pools are read only when no starting weapon is
    // authored: each name the scene's PlayerWeaponCatalog knows becomes a weapon item (unknown
    // names: one warning each), so scenes without item content still arm the player.
    void Initialize(const std::vector<std::string>& weaponsPool,
                    const std::vector<std::string>& activablesPool) override;
    void AddToEquipment(ItemRuntime* runtime);
    // Creates the item as a starting one is created (a weapon in the socket, in hand) and adds it.
    void GiveItem(const ItemDef& def);
    // Puts weapon `index` in hand and returns its Weapon. Past the end, or the weapon already in
    // hand without `newWeapon`: nothing changes and the current one is returned.
    Weapon* EquipWeapon(int index, bool newWeapon) override;
    // The index after / before `equippedIndex`, wrapping; 0 without weapons.
    int GetNextIndex() const;
    int GetLastIndex() const;
    // GetNextIndex, or -1 without weapons.
    int GetNextWeaponIdx() const override { return weapons.empty() ? -1 : GetNextIndex(); }
    // The weapon item in hand, and its Weapon; null before the first equip (or without a Weapon).
    ItemRuntime* GetEquipped() const;
    Weapon* GetEquippedWeapon() const override;
    // Uses the activable of that slot on the IItemEffectTarget of this object. False without
    // such an activable or target, or while its cooldown runs.
    bool UseActivable(int index) override;
    const std::vector<engine::Handle<ItemRuntime>>& GetList(ItemCategory category) const;
    // The slot limit of that category (at least 1).
    int GetMax(ItemCategory category) const;
    // The ItemDefs held in that category, in slot order (what the core remembers).
    std::vector<ItemDef> GetItemDefs(ItemCategory category) const;
    // What the perks currently add up to.
    const PerkTotals& AppliedPerks() const { return applied_; }

    // Raised when a weapon is put in hand (the weapon runtime, whether it is new).
    engine::Event<ItemRuntime&, bool> onWeaponEquipped;

private:
    std::vector<engine::Handle<ItemRuntime>>& ListFor(ItemCategory category);
    void CreateStarting(const ItemDef& def, engine::GameObject* parent);
    void ArmFromCatalog(const std::vector<std::string>& weaponsPool);
    void ApplyPerks();
    void MountWeapon(ItemRuntime& runtime, int slot);

    PerkTotals applied_;
    bool configured_ = false;
};

} // namespace horde
