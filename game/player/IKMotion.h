#pragma once
// A short procedural weapon motion played on top of the weapon pose: translation and rotation
// curves over seconds of playback, scaled per axis, blended in from the motion that was playing.
//
//   IKMotion kick;                                   // curves from (0, 0) to (1, 0): no motion
//   kick.translationCurves.z = engine::anim::Curve::Linear(0, 0, 0.3f, -0.05f);
//   kick.playRate = 1;  kick.blendTime = 0.1f;
//   engine::anim::Pose p = kick.Sample(0.15f);       // metres and a rotation from degrees
//
// A NaN or negative play rate plays nothing (playback stays where it is).
#include "engine/anim/Curve.h"
#include "engine/anim/Pose.h"
#include "engine/data/Record.h"

#include <glm/glm.hpp>

namespace horde {

struct IKMotion {
    engine::anim::VectorCurve rotationCurves = Flat();
    engine::anim::VectorCurve translationCurves = Flat();
    glm::vec3 rotationScale{1.0f};    // degrees per curve unit
    glm::vec3 translationScale{1.0f}; // metres per curve unit
    float blendTime = 0.0f;           // seconds of playback to blend in from the cached motion
    float playRate = 1.0f;            // playback seconds per second

    // The longer of the two curves, in seconds of playback.
    float length() const;
    // Translation curves x translationScale, and the rotation of the Euler angles (degrees)
    // rotation curves x rotationScale, at playback time `t`.
    engine::anim::Pose Sample(float t) const;

    // Curves from (0, 0) to (1, 0) on every axis.
    static engine::anim::VectorCurve Flat();
};
template <class V> void visit(IKMotion& r, V& v) {
    v("rotationCurves", r.rotationCurves);
    v("translationCurves", r.translationCurves);
    v("rotationScale", r.rotationScale);
    v("translationScale", r.translationScale);
    v("blendTime", r.blendTime);
    v("playRate", r.playRate);
}

} // namespace horde
