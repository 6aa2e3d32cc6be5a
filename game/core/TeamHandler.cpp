/*
 * Switches the current team index and looks up its definition; onSetTeam is raised even when the
 * index has none.
 */
#include "game/core/TeamHandler.h"

#include "engine/log/Log.h"

#include <string>

namespace horde {

void TeamHandler::SetTeam(int idx) {
    currentIdx_ = idx;
    const CoreDef* def = GetCoreDef();
    if (def != nullptr && idx >= 0 && idx < static_cast<int>(def->teams.size())) {
        // Points into the CoreDef's own list, so that list must stay in place.
        teamDef_ = &def->teams[static_cast<size_t>(idx)];
    } else {
        engine::Log::Error("No team def defined for team idx " + std::to_string(idx));
    }
    onSetTeam.Invoke();
}

} // namespace horde
