#pragma once
// Steps a scene frame by frame until a condition holds: the loop every scene test needs.
#include "engine/scene/Scene.h"

namespace horde::test {

// Asks `done` before each frame and runs frames of `dt` for at most `seconds`; returns whether
// `done` held at the end.
template <class F>
bool RunFramesUntil(engine::Scene& scene, F&& done, double seconds, double dt = 1.0 / 60.0) {
    for (int i = 0; i < static_cast<int>(seconds / dt); ++i) {
        if (done()) {
            return true;
        }
        scene.Frame(dt);
    }
    return done();
}

} // namespace horde::test
