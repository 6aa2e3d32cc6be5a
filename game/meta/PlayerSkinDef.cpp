/*
 * Chooses a skin's template for a team and builds the name shown to the player, with a fallback
 * for each.
 */
#include "game/meta/PlayerSkinDef.h"

#include "engine/log/Log.h"
#include "game/toolkit/localization/LocalizationManager.h"

#include <algorithm>
#include <cctype>

namespace horde {

// With two templates, team 1 gets the second, while teams -1 and 5 get the first. The pointer
// refers into templatePerTeam, so changing that list can invalidate it; null means the list is
// empty.
const std::string* PlayerSkinDef::GetSkinForTeam(int teamIdx) const {
    if (teamIdx >= 0 && teamIdx < static_cast<int>(templatePerTeam.size())) {
        return &templatePerTeam[static_cast<size_t>(teamIdx)];
    }
    if (!templatePerTeam.empty()) {
        return &templatePerTeam.front();
    }
    engine::Log::Error("No CharacterSkin prefab defined in PlayerSkinDef : " + name);
    return nullptr;
}

std::string PlayerSkinDef::LocalizationKey() const {
    std::string key = "skin_" + name;
    // A skin named Red gives skin_red. The unsigned char parameter matters because tolower is
    // undefined for most negative values.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

std::string PlayerSkinDef::GetLocalizedName() const {
    using VARN::Toolkit::Localization::LocalizationManager;
    const LocalizationManager* lm = LocalizationManager::Instance();
    return lm != nullptr ? lm->Localize(LocalizationKey()) : displayName;
}

} // namespace horde
