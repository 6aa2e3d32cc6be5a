#pragma once
// Gives its object back to the pool (or destroys it when unpooled) `delay` seconds of game time
// after it appears: impact effects, muzzle smoke, explosion effects.
#include "engine/scene/Component.h"

namespace horde {

class TimedRelease : public engine::Component {
public:
    float delay = 1.0f;
    void OnEnable() override;
};
template <class V> void visit(TimedRelease& t, V& v) {
    v("delay", t.delay);
}

} // namespace horde
