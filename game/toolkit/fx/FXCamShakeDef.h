#pragma once
// A camera shake: how long it lasts (unscaled seconds), how strong it is over its normalized
// time 0..1 (the global curve times one curve per camera axis), and the random offset range
// drawn for each axis when it starts, with optional random mirroring per axis.
#include "engine/anim/Curve.h"
#include "engine/data/Record.h"

#include <glm/glm.hpp>
#include <string>

namespace VARN::Toolkit {

struct FXCamShakeDef {
    float shakeDuration = 0.3f;
    engine::anim::Curve globalShakeCurve = engine::anim::Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    engine::anim::Curve xShakeCurve = engine::anim::Curve::Constant(0.0f, 1.0f, 1.0f);
    engine::anim::Curve yShakeCurve = engine::anim::Curve::Constant(0.0f, 1.0f, 1.0f);
    engine::anim::Curve zShakeCurve = engine::anim::Curve::Constant(0.0f, 1.0f, 1.0f);
    glm::vec3 shakeDeltaMin{-0.05f, -0.05f, 0.0f};
    glm::vec3 shakeDeltaMax{0.05f, 0.05f, 0.0f};
    bool randomMirrorX = false;
    bool randomMirrorY = false;
    bool randomMirrorZ = false;
    // The shaker id the authoring tool shakes to preview this def.
    std::string targetTestId;
};
template <class V> void visit(FXCamShakeDef& r, V& v) {
    v("shakeDuration", r.shakeDuration);
    v("globalShakeCurve", r.globalShakeCurve);
    v("xShakeCurve", r.xShakeCurve);
    v("yShakeCurve", r.yShakeCurve);
    v("zShakeCurve", r.zShakeCurve);
    v("shakeDeltaMin", r.shakeDeltaMin);
    v("shakeDeltaMax", r.shakeDeltaMax);
    v("randomMirrorX", r.randomMirrorX);
    v("randomMirrorY", r.randomMirrorY);
    v("randomMirrorZ", r.randomMirrorZ);
    v("targetTestId", r.targetTestId);
}

} // namespace VARN::Toolkit
