#pragma once
// Yaw of the body and pitch of the head under look input (the look finger's drag or the mouse).
//
//   look->ProcessLook(delta);       // one physics step: targets move, yaw/pitch ease after them
//   look->LookStraight(0.5f);       // pitch to 0 over 0.5 s of real time; look input ignored
//   look->forced = false;           // the core controller gives the look back at each wave
//
// Pitch targets stay within [-90, 90] degrees (positive looks down); yaw is unbounded and eases
// through the shortest angle. Smoothing advances only while input is processed. At start yaw
// and pitch are read from the body and the head. Non-finite input is ignored with one warning.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/sequence/Task.h"

#include <glm/glm.hpp>

namespace horde {

class PlayerLook : public engine::Component {
public:
    engine::Handle<engine::GameObject> tHead; // head node pitched by the look
    float xSensitivity = 100.0f;
    float ySensitivity = 100.0f;
    float smoothTime = 0.1f; // seconds
    float yaw = 0.0f;        // degrees
    float pitch = 0.0f;
    float targetYaw = 0.0f;
    float targetPitch = 0.0f;
    bool forced = false; // while set, look input is ignored

    void ProcessLook(glm::vec2 lookInput);
    // Eases the pitch to 0 over `duration` seconds of unscaled time and sets `forced`, which
    // stays set until cleared. A non-positive or NaN duration levels the head at the next frame.
    void LookStraight(float duration);
    bool lookingStraight() const { return static_cast<bool>(straight_); }

    // Signed shortest angle from `a` to `b`, in (-180, 180].
    static float DeltaAngle(float a, float b);

    void Start() override;

    template <class V> friend void visit(PlayerLook& l, V& v) {
        v("xSensitivity", l.xSensitivity);
        v("ySensitivity", l.ySensitivity);
        v("smoothTime", l.smoothTime);
    }

private:
    void Apply();
    void ApplyPitch();
    engine::Task LookStraightSequence(float duration);
    engine::SequenceId straight_;
    bool warnedInput_ = false;
};

} // namespace horde
