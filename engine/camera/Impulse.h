#pragma once
// Impulse-based camera shake. A source emits an impulse: a shake with an amplitude (metres of
// offset per unit of velocity), a frequency (Hz), a duration and an exponential decay, in the
// direction of the velocity given. Listeners (the camera brain) add the sum of the live
// impulses to the camera pose. Shakes run on unscaled time, so bullet time does not stretch
// them, and each one reaches exactly zero at its duration and is then dropped.
//
//   auto* src = weapon->AddComponent<engine::camera::ImpulseSource>(def);
//   src->GenerateImpulse(localForward * 0.085f);
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine::camera {

struct ImpulseDef {
    float amplitude = 1.0f;
    float frequency = 12.0f;      // Hz
    float duration = 0.3f;        // seconds of unscaled time
    float decay = 8.0f;           // 1/s: envelope exp(-decay * t), faded to 0 at `duration`
    float rotationDegrees = 0.0f; // extra roll/pitch shake per unit of amplitude and velocity
};

struct Impulse {
    ImpulseDef def;
    glm::vec3 velocity{0.0f};
    double startTime = 0.0;
    uint32_t phaseSeed = 0;
};

// Offset and rotation (degrees: pitch, yaw, roll) of one impulse `t` seconds after it started;
// zero at and after its duration.
void EvaluateImpulse(const Impulse& impulse, float t, glm::vec3& offset, glm::vec3& rotationDegrees);

class ImpulseSource : public Component {
public:
    ImpulseSource() = default;
    explicit ImpulseSource(const ImpulseDef& def) : def_(def) {}
    const ImpulseDef& def() const { return def_; }
    void SetDef(const ImpulseDef& def) { def_ = def; }

    // Emits a shake along `velocity`; NaN velocities are ignored with a warning.
    void GenerateImpulse(const glm::vec3& velocity);
    // Along world up with unit strength.
    void GenerateImpulse() { GenerateImpulse(glm::vec3(0.0f, 1.0f, 0.0f)); }

private:
    ImpulseDef def_;
};

} // namespace engine::camera
