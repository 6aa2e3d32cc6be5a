#include "game/items/EquipmentManager.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/items/IItemDataReceiver.h"
#include "game/items/IItemEffectTarget.h"
#include "game/items/ItemCatalogProvider.h"
#include "game/items/ItemObjects.h"
#include "game/items/ItemRuntime.h"
#include "game/items/WeaponItemConfFromItem.h"
#include "game/player/Player.h"
#include "game/player/PlayerArmsController.h"
#include "game/player/PlayerWeaponCatalog.h"
#include "game/player/weapons/IWeaponOwner.h"
#include "game/player/weapons/Weapon.h"

#include <algorithm>

namespace horde {

namespace {

ItemCategory CategoryOf(const ItemRuntime& rt) {
    const ItemData* d = rt.itemDef.Data();
    // Perk is only a fallback here: AddToEquipment turns away items without data before it asks
    // for the category.
    return d ? d->Kind() : ItemCategory::Perk;
}

// Puts the item exactly on its parent. Without the reset it would keep whatever local offset and
// rotation it had before; the quaternion is the identity, with w first.
void ResetLocalPose(engine::GameObject& go, engine::GameObject* parent) {
    go.SetParent(parent, false);
    go.transform().SetLocalPosition(glm::vec3(0.0f));
    go.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

} // namespace

void EquipmentManager::Awake() {
    // A Configure call made before Awake wins over the catalogue. Without a catalogue the manager
    // stays unconfigured and keeps the values it has.
    if (!configured_) {
        if (const ItemCatalog* items = ItemCatalogProvider::Catalog()) {
            Configure(items->equipment);
        }
    }
}

void EquipmentManager::Configure(const PlayerEquipmentDef& def) {
    configured_ = true;
    config = def.config;
    startingWeapons = def.startingWeapons;
    startingActivablesIds = def.startingActivablesIds;
    startingPerksIds = def.startingPerksIds;
}

std::vector<engine::Handle<ItemRuntime>>& EquipmentManager::ListFor(ItemCategory category) {
    switch (category) {
    case ItemCategory::Activable:
        return activables;
    case ItemCategory::Weapon:
        return weapons;
    default:
        return perks;
    }
}

const std::vector<engine::Handle<ItemRuntime>>& EquipmentManager::GetList(ItemCategory category) const {
    // The cast is only there to share the switch: ListFor changes nothing, and the result is const
    // again.
    return const_cast<EquipmentManager*>(this)->ListFor(category);
}

int EquipmentManager::GetMax(ItemCategory category) const {
    int limit = config.perkSlots;
    if (category == ItemCategory::Activable) {
        limit = config.activableSlots;
    } else if (category == ItemCategory::Weapon) {
        limit = config.weaponSlots;
    }
    // At least one slot, whatever the configuration says. AddToEquipment writes to list[0] when a
    // category is full, and with a limit of 0 it would do so on an empty list.
    return std::max(limit, 1);
}

std::vector<ItemDef> EquipmentManager::GetItemDefs(ItemCategory category) const {
    std::vector<ItemDef> out;
    for (const auto& h : GetList(category)) {
        // Destroyed items are skipped, so a position in the result need not match the slot index.
        if (const ItemRuntime* rt = h.Get()) {
            out.push_back(rt->itemDef);
        }
    }
    return out;
}

// Needs a def with item data and a live parent. Initialize checks the category before it calls.
void EquipmentManager::CreateStarting(const ItemDef& def, engine::GameObject* parent) {
    const ItemData* data = def.Data();
    engine::GameObject* go = nullptr;
    const std::string inHand =
        data->Kind() == ItemCategory::Weapon ? PickupItemTemplate(scene(), data->lootObject) : std::string{};
    // A weapon with a pickup template is built from it at the parent's pose. Everything else gets
    // a plain object named after the item, which just carries the ItemRuntime.
    if (!inHand.empty()) {
        go = InstantiateItemObject(scene(), inHand, parent, parent->transform().position(),
                                   parent->transform().rotation());
    } else {
        go = scene().CreateObject(data->displayName, parent);
    }
    auto* rt = go->AddComponent<ItemRuntime>();
    // Set before AddToEquipment, which refuses a runtime without item data.
    rt->itemDef = def;
    AddToEquipment(rt);
}

void EquipmentManager::GiveItem(const ItemDef& def) {
    if (def.Data() == nullptr) {
        return;
    }
    engine::GameObject* socket = weaponSocket.Get() ? weaponSocket.Get() : &gameObject();
    CreateStarting(def, def.Is(ItemCategory::Weapon) ? socket : &gameObject());
}

void EquipmentManager::Initialize(const std::vector<std::string>& weaponsPool,
                                  const std::vector<std::string>& /*activablesPool*/) {
    // Without a weapon socket, weapons hang on the manager's own object.
    engine::GameObject* socket = weaponSocket.Get() ? weaponSocket.Get() : &gameObject();
    bool authoredWeapon = false;
    for (const ItemDef& def : startingWeapons) {
        if (def.Is(ItemCategory::Weapon)) {
            authoredWeapon = true;
            CreateStarting(def, socket);
        }
    }
    // The pool is only a fallback: one starting def of the Weapon category is enough to leave it
    // unused.
    if (!authoredWeapon) {
        ArmFromCatalog(weaponsPool);
    }
    for (const ItemDef& def : startingActivablesIds) {
        if (def.Is(ItemCategory::Activable)) {
            CreateStarting(def, &gameObject());
        }
    }
    // Starting perks are created like the activables, so an authored perk takes effect.
    for (const ItemDef& def : startingPerksIds) {
        if (def.Is(ItemCategory::Perk)) {
            CreateStarting(def, &gameObject());
        }
    }
}

void EquipmentManager::ArmFromCatalog(const std::vector<std::string>& weaponsPool) {
    const PlayerWeaponCatalog* catalog = PlayerWeaponCatalog::Instance();
    if (catalog == nullptr) {
        return; // a scene without weapons: the player goes unarmed
    }
    engine::GameObject* socket = weaponSocket.Get() ? weaponSocket.Get() : &gameObject();
    for (const std::string& name : weaponsPool) {
        const PlayerWeaponCatalog::Entry* entry = catalog->Find(name);
        if (entry == nullptr || entry->weaponTemplate == nullptr || entry->data == nullptr) {
            engine::Log::Warning("EquipmentManager: no weapon named " + name + " in the weapon catalogue");
            // A bad name costs only its own weapon; the rest of the pool is still tried.
            continue;
        }
        engine::GameObject* go = entry->weaponTemplate->Build(scene(), socket);
        if (go == nullptr) {
            continue; // the template logged why
        }
        auto* rt = go->AddComponent<ItemRuntime>();
        rt->itemDef = ItemDef(entry->data, entry->rarity, 0);
        AddToEquipment(rt);
    }
}

void EquipmentManager::AddToEquipment(ItemRuntime* runtime) {
    if (runtime == nullptr) {
        engine::Log::Warning("EquipmentManager: nothing to add.");
        return;
    }
    if (runtime->itemDef.Data() == nullptr) {
        engine::Log::Warning("EquipmentManager: item " + runtime->gameObject().name() +
                             " has no item data; not equipped.");
        return;
    }
    const ItemCategory category = CategoryOf(*runtime);
    auto& list = ListFor(category);
    // Destroyed items go first, so they neither use up a slot nor stand in slot 0 when a full list
    // has to give one up.
    std::erase_if(list, [](const engine::Handle<ItemRuntime>& h) { return h.Get() == nullptr; });
    for (const auto& h : list) {
        // With a single slot, adding the held item again would replace it by itself and then
        // destroy its object.
        if (h.Get() == runtime) {
            engine::Log::Warning("EquipmentManager: item " + runtime->gameObject().name() +
                                 " is already held.");
            return;
        }
    }
    int slot = 0;
    // With two slots and the weapons A, B and C added in turn, A takes slot 0, B takes slot 1, and
    // C replaces A, leaving C and B.
    if (static_cast<int>(list.size()) < GetMax(category)) {
        slot = static_cast<int>(list.size());
        list.push_back(runtime->handle<ItemRuntime>());
    } else {
        // A full category always gives up the item in slot 0.
        ItemRuntime* replaced = list[0].Get();
        list[0] = runtime->handle<ItemRuntime>();
        // Otherwise GetEquipped would take the newcomer in slot 0 for the weapon already in hand.
        if (category == ItemCategory::Weapon && equippedIndex == 0) {
            equippedIndex = -1; // the weapon in hand is gone; the new one goes in hand below
        }
        if (replaced != nullptr) {
            // The slot already holds the new handle, so the old item is out of the list before its
            // object is destroyed.
            scene().Destroy(&replaced->gameObject());
        }
    }

    std::vector<IItemDataReceiver*> receivers;
    // Item data is handed out before mounting, so a weapon has its values by the time MountWeapon
    // initialises and equips it.
    runtime->gameObject().GetComponentsInChildren(receivers, false);
    for (IItemDataReceiver* r : receivers) {
        r->InitFromItemData(runtime->itemDef);
    }
    // Weapons read the item as their own record of rows by rarity name.
    if (category == ItemCategory::Weapon) {
        std::vector<Weapon*> weaponsFound;
        runtime->gameObject().GetComponentsInChildren(weaponsFound, false);
        if (!weaponsFound.empty()) {
            const WeaponItemConf conf = WeaponItemConfFromItem(runtime->itemDef);
            for (Weapon* w : weaponsFound) {
                w->InitFromItemData(conf);
            }
        }
    }

    engine::GameObject& go = runtime->gameObject();
    if (category == ItemCategory::Weapon) {
        MountWeapon(*runtime, slot);
    } else {
        ResetLocalPose(go, &gameObject());
        go.SetActive(true);
    }
    // Runs after the list has changed, so the totals include a new perk and drop a replaced one,
    // and a new activable gets the current cooldown factor. Listeners are told last and see the
    // finished state.
    ApplyPerks();
    onEquipmentChanged.Invoke();
}

// Attaches the weapon to the socket, connects it to its owner and puts it in hand, so a newly
// added weapon always becomes the equipped one. An item without a Weapon component is still
// mounted, only without the weapon setup.
void EquipmentManager::MountWeapon(ItemRuntime& runtime, int slot) {
    engine::GameObject* socket = weaponSocket.Get() ? weaponSocket.Get() : &gameObject();
    ResetLocalPose(runtime.gameObject(), socket);
    if (Weapon* w = runtime.gameObject().GetComponentInChildren<Weapon>(true)) {
        if (auto* owner = GetComponent<IWeaponOwner>()) {
            w->Initialize(owner);
        }
        // The weapon's own grips and recoil, then the poses the first-person pass reads.
        if (const ItemData* data = runtime.itemDef.Data()) {
            ApplyWeaponAnimation(data->id, w->weaponSettings);
        }
        if (Player* player = GetComponent<Player>()) {
            player->CaptureWeaponPoses(*w);
        }
    }
    // Switched off first, then EquipWeapon turns it on after putting away the weapon held before.
    // Passing true gets past the check that ignores a slot already equipped.
    runtime.gameObject().SetActive(false);
    EquipWeapon(slot, true);
}

Weapon* EquipmentManager::GetEquippedWeapon() const {
    ItemRuntime* rt = GetEquipped();
    return rt ? rt->gameObject().GetComponentInChildren<Weapon>(true) : nullptr;
}

Weapon* EquipmentManager::EquipWeapon(int index, bool newWeapon) {
    // A bad index, or the slot already in hand, changes nothing and raises no event; the answer is
    // the current weapon, which may be null.
    if (index < 0 || index >= static_cast<int>(weapons.size()) || (!newWeapon && index == equippedIndex)) {
        return GetEquippedWeapon();
    }
    ItemRuntime* next = weapons[static_cast<size_t>(index)].Get();
    if (next == nullptr) {
        return GetEquippedWeapon();
    }
    // Must run before equippedIndex changes, as GetEquipped reads it. The comparison keeps the
    // item about to be shown from being switched off.
    if (ItemRuntime* current = GetEquipped(); current != nullptr && current != next) {
        current->gameObject().SetActive(false);
    }
    equippedIndex = index;
    next->gameObject().SetActive(true);
    Weapon* w = next->gameObject().GetComponentInChildren<Weapon>(true);
    if (w != nullptr) {
        w->Equip(false);
    }
    // Raised even when the item has no Weapon component; the method then returns null.
    onWeaponEquipped.Invoke(*next, newWeapon);
    return w;
}

bool EquipmentManager::UseActivable(int index) {
    if (index < 0 || index >= static_cast<int>(activables.size())) {
        return false;
    }
    ItemRuntime* rt = activables[static_cast<size_t>(index)].Get();
    auto* target = GetComponent<IItemEffectTarget>();
    // All conditions are tested before Use, so a refused call leaves the item untouched.
    if (rt == nullptr || target == nullptr || rt->Activable() == nullptr || !rt->CanUse()) {
        return false;
    }
    rt->Use(target);
    return true;
}

ItemRuntime* EquipmentManager::GetEquipped() const {
    // An index of -1 means that nothing is in hand.
    if (equippedIndex < 0 || equippedIndex >= static_cast<int>(weapons.size())) {
        return nullptr;
    }
    return weapons[static_cast<size_t>(equippedIndex)].Get();
}

int EquipmentManager::GetNextIndex() const {
    const int n = static_cast<int>(weapons.size());
    if (n == 0) {
        return 0;
    }
    // Wraps at the end: of 3 weapons, index 2 leads to 0. With nothing in hand, -1 also leads to
    // 0. Only the index is computed; EquipWeapon does the switch.
    return equippedIndex + 1 >= n ? 0 : equippedIndex + 1;
}

int EquipmentManager::GetLastIndex() const {
    const int n = static_cast<int>(weapons.size());
    if (n == 0) {
        return 0;
    }
    // One step back, not the end of the list: of 3 weapons, 2 leads to 1, while 0 wraps to 2, and
    // so does -1.
    return equippedIndex - 1 < 0 ? n - 1 : equippedIndex - 1;
}

// Adds up the perks from scratch at each call, so a replaced perk loses its effect without being
// undone by itself. What was last given out stays in applied_.
void EquipmentManager::ApplyPerks() {
    std::vector<const PerkData*> held;
    for (const auto& h : perks) {
        if (const ItemRuntime* rt = h.Get()) {
            held.push_back(dynamic_cast<const PerkData*>(rt->itemDef.Data()));
        }
    }
    const PerkTotals next = ComputePerkTotals(held);
    if (auto* target = GetComponent<IPerkTarget>()) {
        if (next.maxHealth != applied_.maxHealth) {
            // Max health is passed on as a difference: if the total goes from 20 to 50, 30 is
            // added, and a later fall to 0 adds -50. Passing the whole total would stack it at
            // each equipment change. The multipliers below are set outright and need no
            // difference.
            target->AddMaxHealth(next.maxHealth - applied_.maxHealth);
        }
        target->SetPerkMultipliers(next.damage, next.fireRate);
    }
    for (const auto& h : activables) {
        if (ItemRuntime* rt = h.Get()) {
            rt->cooldownFactor = next.cooldownFactor;
        }
    }
    // Stored last, because the difference above needs the previous totals.
    applied_ = next;
}

} // namespace horde
