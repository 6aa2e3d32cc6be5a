/*
 * Fills the position caches of three shapes, each rebuilt whole whatever start index is requested.
 * The curve walks a smoothed polyline, the scatter takes its points from PoissonDisk, and the
 * stairs step outwards from the origin. Only the scatter looks at the requested end index, to keep
 * a cache that already reaches it.
 */
#include "game/level/positions/CachedShapes.h"

#include "engine/log/Log.h"
#include "game/level/positions/PoissonDisk.h"

#include <algorithm>
#include <cmath>

namespace VARN::Positions {

void PosShapeCurve::SetSettings(float newSpacing, std::vector<glm::vec3> points, Chaikin::Def def) {
    spacing = newSpacing;
    controlPoints = std::move(points);
    chaikinDef = def;
    ResetAllCache();
}

int PosShapeCurve::GetMaxCount() {
    return static_cast<int>(std::max(controlPoints.size(), cachedPositions.size()));
}

void PosShapeCurve::UpdateCachedPositions(int /*fromIdx*/, int /*toIndex*/) {
    // Written as a negation so that NaN is refused too.
    if (!(spacing > 0.0f)) {
        engine::Log::Error("You must set a spacing > 0");
        return;
    }
    if (controlPoints.size() < 2) {
        engine::Log::Error("You must set at least 2 control points");
        return;
    }
    cachedPositions.clear();
    const std::vector<glm::vec3> line = Chaikin::Open(controlPoints, chaikinDef);
    // Distance still to walk before the next position; carried from segment to segment.
    float toNext = spacing;
    for (size_t s = 0; s + 1 < line.size(); ++s) {
        const glm::vec3 a = line[s];
        const glm::vec3 b = line[s + 1];
        const float length = glm::distance(a, b);
        // A zero-length segment would divide by zero below; skipping it leaves the carried
        // distance unchanged.
        if (!(length > 0.0f)) {
            continue;
        }
        const glm::vec3 dir = (b - a) / length;
        float at = toNext;
        while (at <= length) {
            cachedPositions.push_back(at >= length ? b : a + dir * at);
            at += spacing;
        }
        // With spacing 1 and a segment of length 2.5, positions fall at 1 and 2 and the walk stops
        // at 3, so the next segment gets its first position at 0.5.
        toNext = at - length;
    }
}

void PosShapePoisson::SetSettings(float newMaxRadius, float newSpace) {
    maxRadius = newMaxRadius;
    spaceBetweenPositions = newSpace;
    // Reset last, so that a rebuild it sets off already sees the new radius and spacing.
    ResetAllCache();
}

void PosShapePoisson::UpdateCachedPositions(int /*fromIdx*/, int toIndex) {
    if (toIndex < static_cast<int>(cachedPositions.size())) {
        return;
    }
    cachedPositions.clear();
    for (const glm::vec2& p :
         PoissonDisk::ComputePositionsInRadius(maxRadius, random, spaceBetweenPositions, 3)) {
        cachedPositions.emplace_back(p.x, 0.0f, p.y);
    }
}

void PosShapePoisson::ResetCache(int startIndex) {
    PositionsDef::ResetCache(startIndex);
    // The update returns early when more than 100 positions are cached, so the base reset has to
    // come first.
    UpdateCachedPositions(0, 100);
}

void PosShapePyramidalStairs::UpdateCachedPositions(int /*fromIdx*/, int /*toIndex*/) {
    cachedPositions.clear();
    if (!(zSpacing > 0.0f)) {
        engine::Log::Error("Pyramidal stairs need a zSpacing > 0");
        return;
    }
    // Rows end where z comes back to 0; the tolerance absorbs the float steps.
    const float top = -zSpacing * 1e-3f;
    glm::vec3 o(0.0f);
    cachedPositions.push_back(o);
    // The n-th step back adds (n + 1) squared positions: 4, then 9. With the origin, a maxZBack of
    // 2 gives 14.
    for (int back = 0; back < maxZBack; ++back) {
        o.z -= zSpacing;
        cachedPositions.push_back(o);
        glm::vec3 p = o;
        while (p.z < top) {
            glm::vec3 left = p;
            glm::vec3 right = p;
            // Two diagonals run forward from the centre seat at its height, spreading by xSpacing
            // a row until z is back at 0. The centre then moves one row forward and one step up.
            while (right.z < top) {
                left += glm::vec3(-xSpacing, 0.0f, zSpacing);
                cachedPositions.push_back(left);
                right += glm::vec3(xSpacing, 0.0f, zSpacing);
                cachedPositions.push_back(right);
            }
            p.y += ySpacing;
            p.z += zSpacing;
            cachedPositions.push_back(p);
        }
    }
}

} // namespace VARN::Positions
