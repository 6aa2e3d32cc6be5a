#include "game/level/AmbianceController.h"

namespace horde {

void AmbianceController::SetLevelIdx(long long levelIdx, bool onFire, bool forceReload) {
    if (!forceReload && levelIdx == levelIdx_ && onFire == onFire_) {
        return;
    }
    levelIdx_ = levelIdx;
    onFire_ = onFire;
}

} // namespace horde
