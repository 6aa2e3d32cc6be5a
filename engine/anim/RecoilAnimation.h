#pragma once
// Weapon recoil: each shot kicks a rotation (pitch, yaw, roll in degrees) and a location offset
// (metres, in the player's frame: -Z pulls the weapon back) into two damped springs that settle
// back to rest. The procedural weapon pass reads the current offset every frame.
//
//   recoil->Init(settings.recoil, rateOfFire, FireMode::Single);
//   recoil->Play();                         // one shot's kick; raises onPlay (sound hook)
//   glm::vec3 loc = recoil->outLocation();  glm::quat rot = recoil->outRotation();
//
// Kicks are drawn between the min and max vectors from a generator owned by the component and
// seeded from the data, so runs replay. The springs step in Update on scaled time.
#include "engine/anim/Motion.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::anim {

enum class FireMode : uint8_t { Single, Burst, Auto };

struct RecoilAnimData {
    glm::vec3 rotationKickMin{-4.0f, -1.0f, -1.5f}; // degrees: pitch (negative = muzzle up), yaw, roll
    glm::vec3 rotationKickMax{-2.0f, 1.0f, 1.5f};
    glm::vec3 locationKickMin{-0.004f, 0.0f, -0.045f};
    glm::vec3 locationKickMax{0.004f, 0.006f, -0.025f};
    float rotationStiffness = 260.0f;
    float rotationDamping = 26.0f;
    float locationStiffness = 320.0f;
    float locationDamping = 30.0f;
    // Velocity given per unit of kick: a higher gain reaches the kick faster.
    float kickGain = 40.0f;
    // In auto mode, successive shots closer than 1.5 fire intervals kick this much harder, up to
    // `autoMaxMultiplier`.
    float autoGrowth = 0.08f;
    float autoMaxMultiplier = 1.6f;
    uint32_t seed = 7;
};
template <class V> void visit(RecoilAnimData& r, V& v) {
    v("rotationKickMin", r.rotationKickMin);
    v("rotationKickMax", r.rotationKickMax);
    v("locationKickMin", r.locationKickMin);
    v("locationKickMax", r.locationKickMax);
    v("rotationStiffness", r.rotationStiffness);
    v("rotationDamping", r.rotationDamping);
    v("locationStiffness", r.locationStiffness);
    v("locationDamping", r.locationDamping);
    v("kickGain", r.kickGain);
    v("autoGrowth", r.autoGrowth);
    v("autoMaxMultiplier", r.autoMaxMultiplier);
    v("seed", r.seed);
}

class RecoilAnimation : public Component {
public:
    // Resets the springs, stores the data, the rate of fire (rounds per minute) and the mode.
    void Init(const RecoilAnimData& data, float rateOfFire, FireMode mode);
    // One shot's kick.
    void Play();
    // Back to rest at once.
    void Stop();

    glm::vec3 outLocation() const { return location_.value; }
    glm::quat outRotation() const { return glm::quat(glm::radians(rotation_.value)); }
    glm::vec3 outRotationDegrees() const { return rotation_.value; }
    // True while the springs have not settled.
    bool isPlaying() const;
    FireMode fireMode() const { return mode_; }
    float rateOfFire() const { return rateOfFire_; }

    // The weapon-sound player subscribes here; raised on every Play.
    Event<> onPlay;

    // Steps the springs by `dt` seconds.
    void Step(float dt);
    void Update() override;

private:
    float Random01();
    RecoilAnimData data_;
    Spring<glm::vec3> rotation_;
    Spring<glm::vec3> location_;
    float rateOfFire_ = 600.0f;
    FireMode mode_ = FireMode::Single;
    float sinceLastShot_ = 1e9f;
    float autoMultiplier_ = 1.0f;
    uint64_t rng_ = 7;
};

} // namespace engine::anim
