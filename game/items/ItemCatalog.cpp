#include "game/items/ItemCatalog.h"

#include <filesystem>
#include <optional>
#include <set>
#include <span>

namespace horde {

namespace {

namespace fs = std::filesystem;

// Where an item of the merged list was read: its file and its index there.
struct ItemOrigin {
    std::string file;
    size_t index = 0;
};
using engine::data::Json;
using engine::data::LoadErrors;

// Linear search in load order, so the first of two records sharing an id wins. An empty id is
// refused up front; otherwise it would match a record whose own id was left empty.
template <class T> const T* FindById(const std::vector<std::unique_ptr<T>>& list, std::string_view id) {
    if (id.empty()) {
        return nullptr;
    }
    for (const auto& e : list) {
        if (e->id == id) {
            return e.get();
        }
    }
    return nullptr;
}

// The array of a file, or null (no file: nothing to load; a bad file is reported).
std::optional<Json> ReadArray(const fs::path& file, const std::string& name, LoadErrors& errors) {
    if (!fs::exists(file)) {
        return std::nullopt;
    }
    auto j = engine::data::ReadJsonFile(file.string(), errors);
    if (!j) {
        return std::nullopt;
    }
    if (!j->is_array()) {
        errors.push_back({name, "", "expected an array of assets"});
        return std::nullopt;
    }
    return j;
}

// Appends one record for each array element, even when reading it reported errors. Positions in
// the list therefore match positions in the file, which the error paths built later by
// ResolveItemCatalog depend on.
template <class T>
void LoadRecords(const fs::path& dir, const std::string& fileName, std::vector<std::unique_ptr<T>>& out,
                 LoadErrors& errors) {
    const std::string name = "items/" + fileName;
    auto arr = ReadArray(dir / fileName, name, errors);
    if (!arr) {
        return;
    }
    for (size_t i = 0; i < arr->size(); ++i) {
        auto rec = std::make_unique<T>();
        // The index becomes the path prefix of reported errors: the third asset of a file is
        // reported under "/2".
        engine::data::Reader r((*arr)[i], name, errors, engine::data::Strictness::Strict,
                               "/" + std::to_string(i));
        visit(*rec, r);
        r.Finish();
        out.push_back(std::move(rec));
    }
}

template <class T>
void LoadItems(const fs::path& dir, const std::string& fileName, std::vector<std::unique_ptr<ItemData>>& out,
               std::vector<ItemOrigin>& origins, LoadErrors& errors) {
    std::vector<std::unique_ptr<T>> loaded;
    LoadRecords(dir, fileName, loaded, errors);
    for (size_t i = 0; i < loaded.size(); ++i) {
        loaded[i]->category = loaded[i]->Kind(); // whatever was authored, the kind decides
        out.push_back(std::move(loaded[i]));
        origins.push_back({"items/" + fileName, i});
    }
}

// Items come from three files into one list: each error names the item's own file and index.
void CheckUniqueItemIds(const std::vector<std::unique_ptr<ItemData>>& list,
                        std::span<const ItemOrigin> origins, LoadErrors& errors) {
    std::set<std::string> seen;
    for (size_t i = 0; i < list.size() && i < origins.size(); ++i) {
        const std::string& id = list[i]->id;
        const std::string path = "/" + std::to_string(origins[i].index) + "/id";
        if (id.empty()) {
            errors.push_back({origins[i].file, path, "an asset needs an id"});
        } else if (!seen.insert(id).second) {
            errors.push_back({origins[i].file, path, "duplicate id \"" + id + "\""});
        }
    }
}

// Only reports; offending records stay in the list. Empty ids never enter `seen`, so two assets
// without an id give two "needs an id" errors and no duplicate error. With ids a, b, a the error
// lands on "/2/id", the later occurrence.
template <class T>
void CheckUniqueIds(const std::vector<std::unique_ptr<T>>& list, const std::string& file,
                    LoadErrors& errors) {
    std::set<std::string> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string& id = list[i]->id;
        if (id.empty()) {
            errors.push_back({file, "/" + std::to_string(i) + "/id", "an asset needs an id"});
        } else if (!seen.insert(id).second) {
            errors.push_back({file, "/" + std::to_string(i) + "/id", "duplicate id \"" + id + "\""});
        }
    }
}

template <class T, class List>
void Resolve(engine::data::RecordRef<T>& ref, const List& list, const std::string& file,
             const std::string& path, LoadErrors& errors) {
    // Cleared first so that a failed lookup leaves null rather than a pointer from an earlier
    // resolve.
    ref.record = nullptr;
    // An empty id means no reference: the pointer stays null and no error is raised.
    if (ref.id.empty()) {
        return;
    }
    for (const auto& e : list) {
        if (e->id == ref.id) {
            // Points at the heap object owned by the list's unique_ptr, so it survives the vector
            // growing but not the removal of that record or the end of the catalog.
            ref.record = e.get();
            return;
        }
    }
    errors.push_back({file, path, "unknown id \"" + ref.id + "\""});
}

const char* ItemFile(const ItemData& d) {
    switch (d.Kind()) {
    case ItemCategory::Weapon:
        return "items/weapons.json";
    case ItemCategory::Activable:
        return "items/activables.json";
    case ItemCategory::Perk:
        return "items/perks.json";
    }
    return "items";
}

// Each starting item carries two references, its data and its rarity. The first starting weapon
// reports under "/startingWeapons/0/data" and "/startingWeapons/0/rarity".
void ResolveItemDefs(std::vector<ItemDef>& defs, const ItemCatalog& c, const std::string& path,
                     LoadErrors& errors) {
    for (size_t i = 0; i < defs.size(); ++i) {
        const std::string p = path + "/" + std::to_string(i);
        Resolve(defs[i].data, c.items, "items/equipment.json", p + "/data", errors);
        Resolve(defs[i].rarity, c.rarities, "items/equipment.json", p + "/rarity", errors);
    }
}

} // namespace

const RarityDefinition* ItemCatalog::FindRarity(std::string_view id) const {
    return FindById(rarities, id);
}
const ItemEffectSO* ItemCatalog::FindEffect(std::string_view id) const {
    return FindById(effects, id);
}
const ItemData* ItemCatalog::FindItem(std::string_view id) const {
    return FindById(items, id);
}
const LootPoolSO* ItemCatalog::FindPool(std::string_view id) const {
    return FindById(pools, id);
}
const WaveLootTableSO* ItemCatalog::FindTable(std::string_view id) const {
    return FindById(tables, id);
}

void ItemCatalog::RegisterRecords(engine::data::RecordCatalog& records) const {
    for (const auto& r : rarities) {
        records.Add<RarityDefinition>(r->id, *r);
    }
    for (const auto& e : effects) {
        records.Add<ItemEffectSO>(e->id, *e);
    }
    // Every item is registered under the base type ItemData, whatever its kind.
    for (const auto& i : items) {
        records.Add<ItemData>(i->id, *i);
    }
    for (const auto& p : pools) {
        records.Add<LootPoolSO>(p->id, *p);
    }
    for (const auto& t : tables) {
        records.Add<WaveLootTableSO>(t->id, *t);
    }
}

void ResolveItemCatalog(ItemCatalog& c, LoadErrors& errors) {
    // Counts items per kind to recover each one's index in its own file, since the list mixes
    // three files. After three weapons, the first activable sits at position 3 of the list but is
    // reported as "/0" of activables.json. New map entries start at 0.
    std::map<ItemCategory, size_t> index;
    for (auto& item : c.items) {
        const std::string f = ItemFile(*item);
        const std::string base = "/" + std::to_string(index[item->Kind()]++);
        // Perks match neither branch: they have no references to bind here and only advance their
        // counter.
        if (auto* w = dynamic_cast<WeaponData*>(item.get())) {
            if (w->statsPerRarity.empty()) {
                errors.push_back({f, base + "/statsPerRarity", "a weapon needs at least one stats row"});
            }
            for (size_t i = 0; i < w->statsPerRarity.size(); ++i) {
                Resolve(w->statsPerRarity[i].rarity, c.rarities, f,
                        base + "/statsPerRarity/" + std::to_string(i) + "/rarity", errors);
            }
        } else if (auto* a = dynamic_cast<ActivableData*>(item.get())) {
            if (a->statsPerRarity.empty()) {
                errors.push_back({f, base + "/statsPerRarity", "an activable needs at least one stats row"});
            }
            for (size_t i = 0; i < a->statsPerRarity.size(); ++i) {
                Resolve(a->statsPerRarity[i].rarity, c.rarities, f,
                        base + "/statsPerRarity/" + std::to_string(i) + "/rarity", errors);
            }
            for (size_t i = 0; i < a->effects.size(); ++i) {
                const std::string p = base + "/effects/" + std::to_string(i);
                Resolve(a->effects[i].rarity, c.rarities, f, p + "/rarity", errors);
                Resolve(a->effects[i].effect, c.effects, f, p + "/effect", errors);
            }
        }
    }
    for (size_t i = 0; i < c.pools.size(); ++i) {
        auto& entries = c.pools[i]->entries;
        for (size_t k = 0; k < entries.size(); ++k) {
            Resolve(entries[k].item, c.items, "items/loot_pools.json",
                    "/" + std::to_string(i) + "/entries/" + std::to_string(k) + "/item", errors);
        }
    }
    for (size_t i = 0; i < c.tables.size(); ++i) {
        WaveLootTableSO& t = *c.tables[i];
        const std::string base = "/" + std::to_string(i);
        // An empty list gives no offer at all: tables are authored complete.
        if (t.dropChancePerRarity.empty()) {
            errors.push_back({"items/loot_tables.json", base + "/dropChancePerRarity", "no rarity to draw"});
        }
        if (t.weightedPoolPerType.empty()) {
            errors.push_back({"items/loot_tables.json", base + "/weightedPoolPerType", "no pool to draw"});
        }
        for (size_t k = 0; k < t.dropChancePerRarity.size(); ++k) {
            Resolve(t.dropChancePerRarity[k].rarity, c.rarities, "items/loot_tables.json",
                    base + "/dropChancePerRarity/" + std::to_string(k) + "/rarity", errors);
        }
        for (size_t k = 0; k < t.weightedPoolPerType.size(); ++k) {
            Resolve(t.weightedPoolPerType[k].element, c.pools, "items/loot_tables.json",
                    base + "/weightedPoolPerType/" + std::to_string(k) + "/element", errors);
        }
    }
    ResolveItemDefs(c.equipment.startingWeapons, c, "/startingWeapons", errors);
    ResolveItemDefs(c.equipment.startingActivablesIds, c, "/startingActivablesIds", errors);
    ResolveItemDefs(c.equipment.startingPerksIds, c, "/startingPerksIds", errors);
}

std::unique_ptr<ItemCatalog> LoadItemCatalog(const std::string& contentDir, LoadErrors& errors) {
    auto c = std::make_unique<ItemCatalog>();
    const fs::path dir = fs::path(contentDir) / "items";
    if (!fs::is_directory(dir)) {
        errors.push_back({"items", "", "missing items folder"});
        return c;
    }
    LoadRecords(dir, "rarities.json", c->rarities, errors);
    if (auto arr = ReadArray(dir / "effects.json", "items/effects.json", errors)) {
        for (size_t i = 0; i < arr->size(); ++i) {
            if (auto e = LoadItemEffect((*arr)[i], "items/effects.json", "/" + std::to_string(i), errors)) {
                c->effects.push_back(std::move(e));
            }
        }
    }
    std::vector<ItemOrigin> origins;
    LoadItems<WeaponData>(dir, "weapons.json", c->items, origins, errors);
    LoadItems<ActivableData>(dir, "activables.json", c->items, origins, errors);
    LoadItems<PerkData>(dir, "perks.json", c->items, origins, errors);
    LoadRecords(dir, "loot_pools.json", c->pools, errors);
    LoadRecords(dir, "loot_tables.json", c->tables, errors);
    if (fs::exists(dir / "equipment.json")) {
        if (auto j = engine::data::ReadJsonFile((dir / "equipment.json").string(), errors)) {
            c->equipment = engine::data::Load<PlayerEquipmentDef>(*j, "items/equipment.json", errors);
        }
    }
    CheckUniqueIds(c->rarities, "items/rarities.json", errors);
    CheckUniqueIds(c->effects, "items/effects.json", errors);
    CheckUniqueItemIds(c->items, origins, errors);
    CheckUniqueIds(c->pools, "items/loot_pools.json", errors);
    CheckUniqueIds(c->tables, "items/loot_tables.json", errors);
    ResolveItemCatalog(*c, errors);
    return c;
}

} // namespace horde
