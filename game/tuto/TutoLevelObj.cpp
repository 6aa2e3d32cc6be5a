/*
 * Applies tutorial visibility changes; a locked object keeps its current state.
 */
#include "game/tuto/TutoLevelObj.h"

#include "engine/scene/GameObject.h"

namespace horde {

void TutoLevelObj::SetVisible(bool visible) {
    if (allowTutoChangeVisibility) {
        gameObject().SetActive(visible);
    }
}

} // namespace horde
