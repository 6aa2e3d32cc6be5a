/*
 * Turns impulses into shake: ImpulseSource stamps one with the unscaled start time and hands it to
 * the rig, and EvaluateImpulse computes its offset and rotation at a given age without keeping
 * state.
 */
#include "engine/camera/Impulse.h"

#include "engine/camera/CameraRig.h"
#include "engine/log/WarnOnce.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine::camera {

void EvaluateImpulse(const Impulse& impulse, float t, glm::vec3& offset, glm::vec3& rotationDegrees) {
    offset = glm::vec3(0.0f);
    rotationDegrees = glm::vec3(0.0f);
    const ImpulseDef& d = impulse.def;
    // Rejects NaN and also a duration of zero or less, which protects the division below.
    if (!(t >= 0.0f) || !(t < d.duration)) {
        return;
    }
    // Exponential decay, multiplied by a linear fade so the shake lands on zero at the end.
    const float envelope = d.amplitude * std::exp(-d.decay * t) * (1.0f - t / d.duration);
    // Maps the seed to a start phase from 0 to 6.27 radians: a seed of 1000 leaves 372, giving
    // 3.72.
    const float phase = static_cast<float>(impulse.phaseSeed % 628u) * 0.01f;
    const float w = glm::two_pi<float>() * d.frequency;
    offset = impulse.velocity * (envelope * std::sin(w * t + phase));
    if (d.rotationDegrees != 0.0f) {
        const float k = d.rotationDegrees * glm::length(impulse.velocity) * envelope;
        // Each axis runs at its own rate, so the three do not swing in unison.
        rotationDegrees = {k * std::sin(w * t + phase + 1.3f), k * 0.5f * std::sin(w * 1.31f * t + phase),
                           k * 0.7f * std::sin(w * 0.77f * t + phase + 2.1f)};
    }
}

void ImpulseSource::GenerateImpulse(const glm::vec3& velocity) {
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(velocity.z)) {
        WarnOnce("ImpulseSource", "NaN impulse velocity ignored");
        return;
    }
    if (!(def_.duration > 0.0f)) {
        return;
    }
    Impulse i;
    i.def = def_;
    i.velocity = velocity;
    i.startTime = scene().clock().unscaledTime();
    CameraRig::Of(scene()).AddImpulse(i);
}

} // namespace engine::camera
