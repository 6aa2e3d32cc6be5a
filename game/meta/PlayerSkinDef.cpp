#include "game/meta/PlayerSkinDef.h"

#include "engine/log/Log.h"

namespace horde {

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

} // namespace horde
