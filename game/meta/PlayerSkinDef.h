#pragma once
// A player skin: a customizable item (cost, availability) with one character-skin template per
// team. Its identity is its asset name.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace horde {

// An item the player can own and select (skins).
struct CustomizableDef {
    std::string name;         // asset name: the item's id in the save
    int64_t purchaseCost = 0; // coins
    bool unlocked = true;     // available for purchase from the start
    std::string thumbnail;    // sprite name for the menus

    // purchaseCost, or 0 for a negative authored cost.
    int64_t GetPurchaseCost() const { return purchaseCost < 0 ? 0 : purchaseCost; }
};
template <class V> void visit(CustomizableDef& r, V& v) {
    v("name", r.name);
    v("purchaseCost", r.purchaseCost);
    v("unlocked", r.unlocked);
    v("thumbnail", r.thumbnail);
}

struct PlayerSkinDef : CustomizableDef {
    PlayerSkinDef() = default;
    PlayerSkinDef(std::string skinName, std::string display, std::vector<std::string> templates)
        : displayName(std::move(display)), templatePerTeam(std::move(templates)) {
        name = std::move(skinName);
    }

    std::string displayName;
    std::vector<std::string> templatePerTeam;

    // The template of that team, else the first one; null (and an error naming the skin) when
    // there is none.
    const std::string* GetSkinForTeam(int teamIdx) const;
    // The localized text of "skin_" + the lower-cased name (the current locale; "#####" without).
    std::string GetLocalizedName() const;
    // The localization key of the name.
    std::string LocalizationKey() const;
};
template <class V> void visit(PlayerSkinDef& r, V& v) {
    visit(static_cast<CustomizableDef&>(r), v);
    v("displayName", r.displayName);
    v("templatePerTeam", r.templatePerTeam);
}

} // namespace horde
