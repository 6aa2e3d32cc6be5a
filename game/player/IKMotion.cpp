/*
 * Samples a motion's curves at a playback time into a pose; Flat supplies the default that moves
 * nothing.
 */
#include "game/player/IKMotion.h"

#include <algorithm>

namespace horde {

engine::anim::VectorCurve IKMotion::Flat() {
    engine::anim::VectorCurve c;
    c.x = engine::anim::Curve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
    c.y = c.x;
    c.z = c.x;
    return c;
}

float IKMotion::length() const {
    return std::max(rotationCurves.duration(), translationCurves.duration());
}

engine::anim::Pose IKMotion::Sample(float t) const {
    engine::anim::Pose p;
    p.position = translationCurves.Evaluate(t) * translationScale;
    // Scaled while still in degrees; glm::quat takes Euler angles in radians.
    p.rotation = glm::quat(glm::radians(rotationCurves.Evaluate(t) * rotationScale));
    return p;
}

} // namespace horde
