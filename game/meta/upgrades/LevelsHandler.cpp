/*
 * Builds one cached handler per upgrade, then refreshes them all from the inventory and finds them
 * by key.
 */
#include "game/meta/upgrades/LevelsHandler.h"

namespace horde {

LevelsHandler::LevelsHandler(const UpgradableDef& def) {
    // Each handler keeps a pointer to its entry in def, so upgradableList must not be resized
    // afterwards.
    levelsHandlers.reserve(def.upgradableList.size());
    for (const UpgradableSimpleFloat& u : def.upgradableList) {
        levelsHandlers.push_back(std::make_unique<LevelHandler<UpgradableFloat>>(u));
    }
}

void LevelsHandler::RefreshAll(const UpgradableDef& def, const SavedDataInventory& inventory) {
    for (auto& h : levelsHandlers) {
        h->Refresh(def, inventory);
    }
    onRefreshed.Invoke();
}

BaseLevelHandler* LevelsHandler::GetLevel(const SavedDataTUType& key) const {
    for (const auto& h : levelsHandlers) {
        if (h->type == key) {
            return h.get();
        }
    }
    return nullptr;
}

} // namespace horde
