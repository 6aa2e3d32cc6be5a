#pragma once
// The stateless shapes. Positions are in the object's local space; angles in the formulas are
// degrees unless stated. Each `...Def` holds the settings with their defaults.
//
//   PosShapeCircle       rings of characCirclesCounts[r] points at minRadius + r * circlesRadiusInc
//                        (XY plane); none past the last ring.
//   PosShapeCylinder     the circle's rings stacked in layers zDelta apart, each layer turned by
//                        deltaAnglePerLayer.
//   PosShapeGrid         xCount columns of yCount points, centred, `spacing` apart (XY plane).
//   PosShapeLineBehind   rows of xCount filled from the centre outwards, each row behind (-Y) the
//                        previous one.
//   PosShapeRandomCircle random angle, distance growing with the index (XZ plane).
//   PosShapeSpiral       a spiral in the XZ plane.
//   PosShapeUpRight      growing squares in the XY quadrant: (0,0), then (0,1) (1,0) (1,1)...
//   PosModifierRandomOffset  another shape's positions moved by a random offset.
// The random shapes use their own generator (`random`): seed it for a reproducible layout.
// Settings that would divide by zero (zero or negative counts) give no position.
#include "engine/scene/Handle.h"
#include "game/level/positions/PositionsDefStateless.h"
#include "game/toolkit/random/Random.h"

#include <vector>

namespace VARN::Positions {

struct CircleRings {
    float minRadius = 3.0f;
    float circlesRadiusInc = 1.5f;
    std::vector<int> characCirclesCounts{1, 5, 10, 20, 30, 1000};

    int Total() const;
    // Ring, index within it and the ring's count of position j; false past the last ring.
    bool Locate(int j, int& ring, int& k, int& count) const;
};

struct PosShapeCircleDef : ShapeDefStateless, CircleRings {
    bool GetLocalPositionIndexStateless(int index, glm::vec3& pos) override;
    int GetMaxCount() override { return Total(); }
};
template <class V> void visit(PosShapeCircleDef& r, V& v) {
    v("minRadius", r.minRadius);
    v("circlesRadiusInc", r.circlesRadiusInc);
    v("characCirclesCounts", r.characCirclesCounts);
}
class PosShapeCircle : public PositionsDefStateless<PosShapeCircleDef> {};

struct PosShapeCylinderDef : ShapeDefStateless, CircleRings {
    float zDelta = 1.0f;
    float deltaAnglePerLayer = 0.0f;
    bool GetLocalPositionIndexStateless(int index, glm::vec3& pos) override;
    int GetMaxCount() override { return Total(); }
};
template <class V> void visit(PosShapeCylinderDef& r, V& v) {
    v("minRadius", r.minRadius);
    v("circlesRadiusInc", r.circlesRadiusInc);
    v("zDelta", r.zDelta);
    v("deltaAnglePerLayer", r.deltaAnglePerLayer);
    v("characCirclesCounts", r.characCirclesCounts);
}
class PosShapeCylinder : public PositionsDefStateless<PosShapeCylinderDef> {};

struct PosShapeGridDef : ShapeDefStateless {
    float spacing = 0.0f;
    int xCount = 1;
    int yCount = 1;
    bool GetLocalPositionIndexStateless(int index, glm::vec3& pos) override;
    int GetMaxCount() override;
};
template <class V> void visit(PosShapeGridDef& r, V& v) {
    v("spacing", r.spacing);
    v("xCount", r.xCount);
    v("yCount", r.yCount);
}
class PosShapeGrid : public PositionsDefStateless<PosShapeGridDef> {};

struct PosShapeLineBehindDef : ShapeDefStateless {
    float spacing = 0.0f;
    int xCount = 1;
    bool GetLocalPositionIndexStateless(int index, glm::vec3& pos) override;
    int GetMaxCount() override { return -1; }
};
template <class V> void visit(PosShapeLineBehindDef& r, V& v) {
    v("spacing", r.spacing);
    v("xCount", r.xCount);
}
class PosShapeLineBehind : public PositionsDefStateless<PosShapeLineBehindDef> {};

struct FloatRange {
    float min = 1.0f;
    float max = 10.0f;
};
template <class V> void visit(FloatRange& r, V& v) {
    v("min", r.min);
    v("max", r.max);
}

struct PosShapeRandomCircleDef : ShapeDefStateless {
    FloatRange minMaxDistance;
    float distanceGain = 0.1f;
    Toolkit::Random random;
    bool GetLocalPositionIndexStateless(int index, glm::vec3& pos) override;
    int GetMaxCount() override { return -1; }
};
template <class V> void visit(PosShapeRandomCircleDef& r, V& v) {
    v("minMaxDistance", r.minMaxDistance);
    v("distanceGain", r.distanceGain);
}
class PosShapeRandomCircle : public PositionsDefStateless<PosShapeRandomCircleDef> {};

struct PosShapeSpiralDef : ShapeDefStateless {
    float minDistance = 1.0f;
    float circleRatioPerIndex = 0.1f;
    float circleRatioLostPerIndex = 0.01f;
    float distancePerIndex = 0.5f;
    bool GetLocalPositionIndexStateless(int index, glm::vec3& pos) override;
    int GetMaxCount() override { return -1; }
};
template <class V> void visit(PosShapeSpiralDef& r, V& v) {
    v("minDistance", r.minDistance);
    v("circleRatioPerIndex", r.circleRatioPerIndex);
    v("circleRatioLostPerIndex", r.circleRatioLostPerIndex);
    v("distancePerIndex", r.distancePerIndex);
}
class PosShapeSpiral : public PositionsDefStateless<PosShapeSpiralDef> {};

struct PosShapeUpRightDef : ShapeDefStateless {
    bool GetLocalPositionIndexStateless(int index, glm::vec3& pos) override;
    int GetMaxCount() override { return -1; }
};
class PosShapeUpRight : public PositionsDefStateless<PosShapeUpRightDef> {};

struct PosModifierRandomOffsetDef : ShapeDefStateless {
    engine::Handle<PositionsDef> source;
    glm::vec3 maxRandomOffset{0.0f};
    Toolkit::Random random;
    // None when the source is missing or has no position `index`.
    bool GetLocalPositionIndexStateless(int index, glm::vec3& pos) override;
    int GetMaxCount() override;
};
class PosModifierRandomOffset : public PositionsDefStateless<PosModifierRandomOffsetDef> {};

} // namespace VARN::Positions
