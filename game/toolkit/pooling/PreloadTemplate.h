#pragma once
// One authored preload entry: build `preloadCount` parked copies of `template` when the
// PoolsManager is created, so the cost is paid at scene start.
#include "engine/scene/Handle.h"
#include "game/toolkit/pooling/ObjectTemplate.h"

namespace VARN::Toolkit::Pooling {

struct PreloadTemplate {
    engine::Handle<ObjectTemplate> templateRef;
    int preloadCount = 0;
};

} // namespace VARN::Toolkit::Pooling
