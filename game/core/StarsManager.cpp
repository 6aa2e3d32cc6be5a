#include "game/core/StarsManager.h"

#include "game/core/CoreController.h"
#include "game/level/Section.h"

namespace horde {

void StarsManager::Setup(CoreController& core) {
    core_ = &core;
    ratios_.clear();
    if (Section* s = core.CurrentSection()) {
        ratios_ = s->starsRatios;
    }
    maxScore_ = 0;
}

} // namespace horde
