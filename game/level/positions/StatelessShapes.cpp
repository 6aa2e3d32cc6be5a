/*
 * Computes the position for an index in closed form for each shape, without storing any result.
 * Ring shapes first turn the index into a ring and a place on it through CircleRings, while the
 * others derive rows, distances or angles from the index itself. The formulas expect index 0 or
 * more, which the component wrapper checks before calling. The two random shapes draw from their
 * own generator on every call, so asking for the same index again draws anew unless the
 * component's cache is on.
 */
#include "game/level/positions/StatelessShapes.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace VARN::Positions {

namespace {
glm::vec3 OnRing(float radius, float degrees) {
    const float a = glm::radians(degrees);
    return {radius * std::cos(a), radius * std::sin(a), 0.0f};
}
} // namespace

int CircleRings::Total() const {
    // Summed in 64 bits and then capped, so large authored counts cannot overflow int. Zero and
    // negative counts add nothing, matching the rings Locate skips.
    long long total = 0;
    for (int c : characCirclesCounts) {
        total += c > 0 ? c : 0;
    }
    return static_cast<int>(std::min<long long>(total, INT32_MAX));
}

// Walks the rings while keeping the number of positions before the current one. A skipped ring
// still uses up its ring number, and so its radius: with counts 1, 0, 5, position 3 gives ring 2,
// k 2, count 5.
bool CircleRings::Locate(int j, int& ring, int& k, int& count) const {
    long long before = 0;
    for (size_t r = 0; r < characCirclesCounts.size(); ++r) {
        const int c = characCirclesCounts[r];
        if (c <= 0) {
            continue;
        }
        if (j < before + c) {
            ring = static_cast<int>(r);
            k = static_cast<int>(j - before);
            count = c;
            return true;
        }
        before += c;
    }
    return false;
}

bool PosShapeCircleDef::GetLocalPositionIndexStateless(int index, glm::vec3& pos) {
    int ring = 0, k = 0, c = 1;
    if (!Locate(index, ring, k, c)) {
        return false;
    }
    // Whole degrees between neighbours, as authored layouts expect.
    const int step = 360 / c;
    // With counts 1, 5, 10 and the default radii, index 7 is ring 2, k 1: radius 6 at 36 degrees.
    pos = OnRing(minRadius + circlesRadiusInc * static_cast<float>(ring), static_cast<float>(k * step));
    return true;
}

bool PosShapeCylinderDef::GetLocalPositionIndexStateless(int index, glm::vec3& pos) {
    const int s = Total();
    if (s <= 0) {
        return false;
    }
    // With counts 1 and 5 a layer holds 6 positions, so index 14 falls in layer 2 with remainder
    // 2: ring 1, k 1, at 72 degrees plus two layer turns.
    const int layer = index / s;
    int ring = 0, k = 0, c = 1;
    if (!Locate(index % s, ring, k, c)) {
        return false;
    }
    const float angle = deltaAnglePerLayer * static_cast<float>(layer) + static_cast<float>(k * (360 / c));
    pos = OnRing(minRadius + circlesRadiusInc * static_cast<float>(ring), angle);
    pos.z = zDelta * static_cast<float>(layer);
    return true;
}

int PosShapeGridDef::GetMaxCount() {
    // Multiplied in 64 bits, because the product of two int counts can exceed int.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(xCount) * yCount, 0, INT32_MAX));
}

bool PosShapeGridDef::GetLocalPositionIndexStateless(int index, glm::vec3& pos) {
    if (yCount <= 0) {
        return false;
    }
    // Fills a column before moving to the next: with xCount 2 and yCount 3, index 4 is column 1,
    // row 1, giving (0, -0.5) times spacing.
    pos = glm::vec3(static_cast<float>(index / yCount) - static_cast<float>(xCount) / 2.0f,
                    static_cast<float>(index % yCount) - static_cast<float>(yCount) / 2.0f, 0.0f) *
          spacing;
    return true;
}

bool PosShapeLineBehindDef::GetLocalPositionIndexStateless(int index, glm::vec3& pos) {
    if (xCount <= 0) {
        return false;
    }
    const int k = index % xCount;
    const float odd = static_cast<float>(xCount % 2);
    float b = 0.0f;
    // Odd k goes to the left of the centre and even k to the right, one step further out each
    // time. With xCount 5 the x values are 0, -1, 1, -2, 2 times spacing; with xCount 4 they are
    // 0.5, -0.5, 1.5, -1.5.
    if (k % 2 == 1) {
        b = static_cast<float>(xCount / 2) - (1.0f - odd * 0.5f + static_cast<float>(k / 2));
    } else {
        b = std::fmod(static_cast<float>(xCount) * 0.5f + static_cast<float>(k / 2),
                      static_cast<float>(xCount));
    }
    const float x = ((1.0f - odd) * 0.5f + b - static_cast<float>(xCount) * 0.5f) * spacing;
    const float y = -static_cast<float>(index / xCount) * spacing;
    pos = {x, y, 0.0f};
    return true;
}

bool PosShapeRandomCircleDef::GetLocalPositionIndexStateless(int index, glm::vec3& pos) {
    const float t = random.NextFloat();
    float d = minMaxDistance.min;
    // The growth wraps at max, and fmod by zero would give NaN, hence the test. With the defaults,
    // index 50 lies at distance 6 and index 120 at about 3.
    if (minMaxDistance.max > 0.0f) {
        d += std::fmod(distanceGain * static_cast<float>(index), minMaxDistance.max);
    }
    const float a = 2.0f * glm::pi<float>() * t;
    pos = {d * std::cos(a), 0.0f, d * std::sin(a)};
    return true;
}

bool PosShapeSpiralDef::GetLocalPositionIndexStateless(int index, glm::vec3& pos) {
    const float i = static_cast<float>(index);
    const float q = circleRatioPerIndex;
    // The angle is in radians here. With the defaults, index 10 has turned 0.99 of a circle and
    // lies at distance 6.
    const float angle = (q * i - q * i * circleRatioLostPerIndex) * 2.0f * glm::pi<float>();
    const float d = distancePerIndex * i + minDistance;
    pos = {d * std::cos(angle), 0.0f, d * std::sin(angle)};
    return true;
}

bool PosShapeUpRightDef::GetLocalPositionIndexStateless(int index, glm::vec3& pos) {
    // n is the whole square root of the index; the two loops correct any rounding of the
    // floating-point root, in 64 bits so the squares cannot overflow.
    long long n = static_cast<long long>(std::sqrt(static_cast<double>(index)));
    while (n * n > index) {
        --n;
    }
    while ((n + 1) * (n + 1) <= index) {
        ++n;
    }
    const long long j = index - n * n;
    // Square n adds 2n + 1 positions: n along the top edge, then n + 1 up the right edge. Index 5
    // gives (1, 2) and index 7 gives (2, 1).
    if (j < n) {
        pos = {static_cast<float>(j), static_cast<float>(n), 0.0f};
    } else {
        pos = {static_cast<float>(n), static_cast<float>(j - n), 0.0f};
    }
    return true;
}

bool PosModifierRandomOffsetDef::GetLocalPositionIndexStateless(int index, glm::vec3& pos) {
    PositionsDef* s = source.Get();
    if (!s || !s->GetLocalPositionIndex(index, pos)) {
        return false;
    }
    // A uniform point of the unit ball, by rejection (about two draws of three values on average).
    glm::vec3 u(0.0f);
    for (int attempt = 0; attempt < 64; ++attempt) {
        u = glm::vec3(random.NextFloat(), random.NextFloat(), random.NextFloat()) * 2.0f - 1.0f;
        if (glm::dot(u, u) <= 1.0f) {
            break;
        }
    }
    // Reached with a point outside the ball only if all 64 attempts failed; the source position is
    // then left unmoved.
    if (glm::dot(u, u) > 1.0f) {
        u = glm::vec3(0.0f);
    }
    pos += u * maxRandomOffset;
    return true;
}

int PosModifierRandomOffsetDef::GetMaxCount() {
    PositionsDef* s = source.Get();
    return s ? s->GetMaxCount() : 0;
}

} // namespace VARN::Positions
