/*
 * Starts a delayed release each time the object is enabled, so reuse restarts the timing.
 */
#include "game/player/projectiles/TimedRelease.h"

#include "engine/scene/GameObject.h"
#include "game/toolkit/pooling/PoolsManager.h"

namespace horde {

void TimedRelease::OnEnable() {
    StartSequence(VARN::Toolkit::Pooling::PoolsManager::DelayReleaseObject(gameObject().handle(), delay));
}

} // namespace horde
