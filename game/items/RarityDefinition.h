#pragma once
// A rarity: its name (what every per-rarity table is matched on), its colour and the effect
// shown around a pickup of that rarity.
//
//   {"id": "rarity_epic", "rarityName": "Epic", "uiColor": [0.6, 0.2, 0.9, 1], "pickupVFX": "fx_epic"}
//
// `id` is the asset name: loot keys and references use it, never `rarityName`.
#include <glm/glm.hpp>
#include <string>

namespace horde {

struct RarityDefinition {
    std::string id;
    std::string rarityName = "Common";
    glm::vec4 uiColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::string lootBackground; // picture name; empty keeps the preview's own
    std::string pickupVFX;      // effect template; empty means no effect
};
template <class V> void visit(RarityDefinition& r, V& v) {
    v("id", r.id);
    v("rarityName", r.rarityName);
    v("uiColor", r.uiColor);
    v("lootBackground", r.lootBackground);
    v("pickupVFX", r.pickupVFX);
}

// Rows match by name, so two assets of the same name are the same rarity for every table.
inline bool SameRarity(const RarityDefinition* a, const RarityDefinition* b) {
    return a != nullptr && b != nullptr && a->rarityName == b->rarityName;
}

} // namespace horde
