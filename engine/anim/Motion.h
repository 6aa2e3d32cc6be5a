#pragma once
// Smoothing helpers for procedural motion, all frame-rate independent.
//
//   pos = engine::anim::SmoothDamp(pos, target, velocity, 0.2f, dt);   // critically damped follow
//   spring.Step(target, dt);                                          // damped spring
//
// NaN inputs leave the value (and velocity) unchanged, with a warning once.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace engine::anim {

// Moves `current` towards `target` in about `smoothTime` seconds without overshoot; `velocity`
// carries the state between calls. `maxSpeed` caps the speed. dt <= 0 returns current.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = std::numeric_limits<float>::infinity());
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt, float maxSpeed = std::numeric_limits<float>::infinity());
// Angles in degrees, going the short way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt);

// Shortest signed difference b - a in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
// `v` clamped to [0, 1]; NaN gives 0.
float Clamp01(float v);
// Moves towards target by at most maxDelta.
float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);
// Rotation turning `from` onto `to` (unit or not); a half turn about a perpendicular axis when
// they are opposite; identity when either is zero.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);

// A damped spring pulling a value towards a target: acceleration = stiffness * (target - x)
// - damping * v. Steps are split so large frames stay stable.
template <class T> struct Spring {
    T value{};
    T velocity{};
    float stiffness = 120.0f;
    float damping = 16.0f;

    void Step(const T& target, float dt) {
        if (!(dt > 0.0f)) {
            return;
        }
        constexpr float kMaxStep = 1.0f / 240.0f;
        while (dt > 0.0f) {
            const float h = dt < kMaxStep ? dt : kMaxStep;
            velocity += (stiffness * (target - value) - damping * velocity) * h;
            value += velocity * h;
            dt -= h;
        }
    }
    void Reset(const T& v = T{}) {
        value = v;
        velocity = T{};
    }
};

} // namespace engine::anim
