#pragma once
// Shapes computed all at once and kept in the cache.
//
//   PosShapeCurve            a position every `spacing` along the control points, smoothed by
//                            Chaikin first. Errors "You must set a spacing > 0" and "You must set
//                            at least 2 control points" leave the cache empty.
//   PosShapePoisson          a Poisson scatter within maxRadius (XZ plane), spaceBetweenPositions
//                            apart; seed `random` for a reproducible scatter.
//   PosShapePyramidalStairs  rows of seats rising backwards like stands.
// Changing the settings through the setters clears the cache.
#include "game/level/positions/Chaikin.h"
#include "game/level/positions/PositionsDef.h"
#include "game/toolkit/random/Random.h"

namespace VARN::Positions {

class PosShapeCurve : public PositionsDef {
public:
    float spacing = 1.0f;
    std::vector<glm::vec3> controlPoints;
    Chaikin::Def chaikinDef;

    void SetSettings(float newSpacing, std::vector<glm::vec3> points, Chaikin::Def def);

    bool ForceUseCache() const override { return true; }
    int GetMaxCount() override;
    void UpdateCachedPositions(int fromIdx, int toIndex) override;
};

class PosShapePoisson : public PositionsDef {
public:
    float maxRadius = 40.0f;
    float spaceBetweenPositions = 2.0f;
    Toolkit::Random random;

    void SetSettings(float newMaxRadius, float newSpace);

    bool ForceUseCache() const override { return true; }
    void UpdateCachedPositions(int fromIdx, int toIndex) override;
    // Also rebuilds the scatter at once (with the generator's next values).
    void ResetCache(int startIndex) override;
};

class PosShapePyramidalStairs : public PositionsDef {
public:
    int maxZBack = 10;
    float xSpacing = 0.3f;
    float ySpacing = 1.0f;
    float zSpacing = 0.4f;

    bool ForceUseCache() const override { return true; }
    // Rebuilds everything; a zSpacing that is not positive logs an error and leaves it empty.
    void UpdateCachedPositions(int fromIdx, int toIndex) override;
};

} // namespace VARN::Positions
