/*
 * Turns shots into impulses on two damped springs whose values are the visible recoil. Init copies
 * the tuning, reseeds the generator and rests the springs; Play then adds random velocity, and
 * Step pulls both springs back to zero while ageing the time since the last shot. That age decides
 * whether automatic fire builds up.
 */
#include "engine/anim/RecoilAnimation.h"

#include "engine/log/WarnOnce.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

// A splitmix64 step: the state advances by a constant and the mixed copy is returned. The top 24
// bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
float RecoilAnimation::Random01() {
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void RecoilAnimation::Init(const RecoilAnimData& data, float rateOfFire, FireMode mode) {
    data_ = data;
    // The negated test also catches NaN. Play divides by this rate, so it must stay positive and
    // finite.
    if (!(rateOfFire > 0.0f) || !std::isfinite(rateOfFire)) {
        WarnOnce("RecoilAnimation", "bad rate of fire, using 600");
        rateOfFire = 600.0f;
    }
    rateOfFire_ = rateOfFire;
    mode_ = mode;
    rotation_.stiffness = data.rotationStiffness;
    rotation_.damping = data.rotationDamping;
    location_.stiffness = data.locationStiffness;
    location_.damping = data.locationDamping;
    rng_ = 0x2545F4914F6CDD1Dull ^ data.seed;
    Stop();
}

void RecoilAnimation::Stop() {
    rotation_.Reset();
    location_.Reset();
    // A huge age makes the next shot count as the first of a series. The generator isn't reseeded
    // here, so only Init restarts the random sequence.
    sinceLastShot_ = 1e9f;
    autoMultiplier_ = 1.0f;
}

void RecoilAnimation::Play() {
    // At 600 rounds per minute the interval is 0.1 s, so automatic shots under 0.15 s apart build
    // up. With the default growth of 0.08 the third shot kicks at 1.16, and the ninth reaches the
    // 1.6 cap.
    const float interval = 60.0f / rateOfFire_;
    if (mode_ == FireMode::Auto && sinceLastShot_ < 1.5f * interval) {
        autoMultiplier_ = std::min(data_.autoMaxMultiplier, autoMultiplier_ + data_.autoGrowth);
    } else {
        autoMultiplier_ = 1.0f;
    }
    sinceLastShot_ = 0.0f;
    glm::vec3 rot, loc;
    for (int i = 0; i < 3; ++i) {
        // Rotation and location draws alternate per axis; changing their order changes what a
        // given seed replays.
        rot[i] =
            data_.rotationKickMin[i] + (data_.rotationKickMax[i] - data_.rotationKickMin[i]) * Random01();
        loc[i] =
            data_.locationKickMin[i] + (data_.locationKickMax[i] - data_.locationKickMin[i]) * Random01();
    }
    // Kicks add to the velocity, so rapid shots stack and the value moves only on the next Step. A
    // pitch kick of -3 with gain 40 adds -120 degrees per second.
    rotation_.velocity += rot * data_.kickGain * autoMultiplier_;
    location_.velocity += loc * data_.kickGain * autoMultiplier_;
    onPlay.Invoke();
}

bool RecoilAnimation::isPlaying() const {
    constexpr float eps = 1e-4f;
    // Velocity counts too, since a spring swinging through zero isn't at rest. Location is in
    // metres, hence its tighter threshold.
    return glm::length(rotation_.value) > eps || glm::length(rotation_.velocity) > eps ||
           glm::length(location_.value) > eps * 0.01f || glm::length(location_.velocity) > eps * 0.01f;
}

void RecoilAnimation::Step(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        return;
    }
    sinceLastShot_ += dt;
    rotation_.Step(glm::vec3(0.0f), dt);
    location_.Step(glm::vec3(0.0f), dt);
}

void RecoilAnimation::Update() {
    Step(scene().clock().deltaTime());
}

} // namespace engine::anim
