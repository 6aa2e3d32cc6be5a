#pragma once
// The visual ambiance of the level being played (lights, fog, sky join later).
#include "game/toolkit/UniqueInstance.h"

namespace horde {

class AmbianceController : public VARN::Toolkit::UniqueInstance<AmbianceController> {
public:
    void SetLevelIdx(long long levelIdx, bool onFire, bool forceReload);
    long long levelIdx() const { return levelIdx_; }
    bool onFire() const { return onFire_; }

private:
    long long levelIdx_ = -1;
    bool onFire_ = false;
};

} // namespace horde
