/*
 * Counts the remaining delay down on each update, in scaled or unscaled scene time, and hands the
 * object to PoolsManager once it reaches zero.
 */
#include "game/toolkit/fx/DelayedDestroy.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/pooling/PoolsManager.h"

namespace VARN::Toolkit {

void DelayedDestroy::Update() {
    const auto& clock = scene().clock();
    remainingDelay -= unscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime();
    if (remainingDelay <= 0.0f) {
        Pooling::PoolsManager::ReleaseObject(&gameObject());
    }
}

} // namespace VARN::Toolkit
