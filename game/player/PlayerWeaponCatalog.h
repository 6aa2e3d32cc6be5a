#pragma once
// Code-built weapon items by name: the template that builds the weapon model and the item it is
// configured from. The equipment arms the player from it when no starting weapon is authored
// (headless scenes and tests without item content).
//
//   catalog->Register("Pistol", {pistolTemplate, &pistolData, &common});
//   const PlayerWeaponCatalog::Entry* e = catalog->Find("Pistol");   // null when unknown
#include "game/toolkit/UniqueInstance.h"
#include "game/toolkit/pooling/ObjectTemplate.h"

#include <map>
#include <string>

namespace horde {

struct WeaponData;
struct RarityDefinition;

class PlayerWeaponCatalog : public VARN::Toolkit::UniqueInstance<PlayerWeaponCatalog> {
public:
    struct Entry {
        const VARN::Toolkit::Pooling::ObjectTemplate* weaponTemplate = nullptr;
        const WeaponData* data = nullptr;
        const RarityDefinition* rarity = nullptr;
    };
    // A second registration of a name replaces the first.
    void Register(const std::string& name, Entry entry) { entries_[name] = entry; }
    // Null for an unknown name.
    const Entry* Find(const std::string& name) const {
        auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Entry, std::less<>> entries_;
};

} // namespace horde
