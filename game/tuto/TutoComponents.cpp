/*
 * Binds each tutorial component class to the string that templates use to name it, so a string
 * changed here must change in the level and interface data too.
 */
#include "game/tuto/TutoComponents.h"

#include "game/tuto/LaunchTuto.h"
#include "game/tuto/TutoLevelObj.h"
#include "game/tuto/TutoMoveTarget.h"
#include "game/tuto/UIMaskTuto.h"
#include "game/tuto/UITuto.h"

namespace horde {

void RegisterTutoComponents(engine::data::ComponentRegistry& registry) {
    registry.Register<TutoLevelObj>("TutoLevelObj");
    registry.Register<TutoMoveTarget>("TutoMoveTarget");
    registry.Register<UITuto>("UITuto");
    registry.Register<UIMaskTuto>("UIMaskTuto");
    registry.Register<LaunchTuto>("LaunchTuto");
}

} // namespace horde
