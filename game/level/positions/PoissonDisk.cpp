/*
 * Scatters points on a plane so that no two are closer than a given radius. Candidates lie on a
 * circle just outside that radius around a known point, and the first one far enough from the
 * existing points is taken. ComputeNewPosition adds a single point to a caller's list by testing
 * it in full, while ComputePositionsInRadius grows a whole scatter from the origin and tests
 * through a grid. Both take one random value per draw, so the same generator state repeats the
 * same result.
 */
#include "game/level/positions/PoissonDisk.h"

#include "engine/log/Log.h"

#include <cmath>
#include <cstdint>
#include <glm/gtc/constants.hpp>
#include <unordered_map>

namespace VARN::Positions::PoissonDisk {

namespace {

// Candidate k of a draw: the same formula for the brute-force and the grid versions.
glm::vec2 Candidate(const glm::vec2& near, float radius, int a, int k, int nbAttempts) {
    // The random value sets the starting angle as a fraction of a turn, and the attempts are
    // spread evenly from there. With a = 2^30, k = 1 and 3 attempts, 0.5 + 0.333 of a turn is 300
    // degrees.
    const double theta =
        (static_cast<double>(a) * std::ldexp(1.0, -31) + static_cast<double>(k) / nbAttempts) * 2.0 *
        glm::pi<double>();
    // The small margin keeps rounding from placing a candidate slightly inside the radius of the
    // very point it was drawn from.
    const float r = radius + 0.001f;
    return near + r * glm::vec2(static_cast<float>(std::cos(theta)), static_cast<float>(std::sin(theta)));
}

bool FarFromAll(const std::vector<glm::vec2>& points, const glm::vec2& p, float radius) {
    for (const glm::vec2& q : points) {
        if (glm::distance(p, q) < radius) {
            return false;
        }
    }
    return true;
}

// Points bucketed by cells of one radius: a point closer than the radius lies in a neighbour cell.
class Grid {
public:
    // The cell size must be at least the radius later passed to FarFromAll, which looks no further
    // than the adjacent cells.
    explicit Grid(float cell) : cell_(cell) {}
    void Add(const glm::vec2& p, const std::vector<glm::vec2>& all) {
        // Stores the index of the last element, so the point must be pushed to the list before it
        // is added here.
        cells_[Key(CellOf(p.x), CellOf(p.y))].push_back(static_cast<uint32_t>(all.size() - 1));
    }
    bool FarFromAll(const std::vector<glm::vec2>& all, const glm::vec2& p, float radius) const {
        const int64_t cx = CellOf(p.x), cy = CellOf(p.y);
        for (int64_t dx = -1; dx <= 1; ++dx) {
            for (int64_t dy = -1; dy <= 1; ++dy) {
                auto it = cells_.find(Key(cx + dx, cy + dy));
                if (it == cells_.end()) {
                    continue;
                }
                for (uint32_t i : it->second) {
                    if (glm::distance(p, all[i]) < radius) {
                        return false;
                    }
                }
            }
        }
        return true;
    }

private:
    // Rounds down rather than towards zero, so with a cell of 1 the value -0.5 falls in cell -1
    // and not in cell 0 along with 0.5.
    int64_t CellOf(float v) const { return static_cast<int64_t>(std::floor(v / cell_)); }
    // The mask stops the sign bits of a negative y from spilling into the half that holds x.
    static int64_t Key(int64_t x, int64_t y) { return (x << 32) ^ (y & 0xffffffff); }
    float cell_;
    std::unordered_map<int64_t, std::vector<uint32_t>> cells_;
};

} // namespace

std::pair<Result, glm::vec2> ComputeNewPosition(const std::vector<glm::vec2>& existingPoints,
                                                const glm::vec2& nearPoint, float radius, int nbAttempts,
                                                Toolkit::Random& random) {
    const int a = random.Next();
    for (int k = 0; k < nbAttempts; ++k) {
        glm::vec2 c = Candidate(nearPoint, radius, a, k, nbAttempts);
        if (FarFromAll(existingPoints, c, radius)) {
            return {Result::Success, c};
        }
    }
    // The origin is only a filler here; callers must check the result before using the position.
    return {Result::NotFound, glm::vec2(0.0f)};
}

std::vector<glm::vec2> ComputePositionsInRadius(float radiusMax, Toolkit::Random& random,
                                                float distanceBetweenPositions, int nbAttempts) {
    std::vector<glm::vec2> points{glm::vec2(0.0f)};
    if (!(distanceBetweenPositions > 0.0f) || !std::isfinite(distanceBetweenPositions)) {
        engine::Log::Warning(
            "Poisson scatter needs a positive distance between positions; only the origin is placed");
        return points;
    }
    // Same draws and tests as ComputeNewPosition, with the distance test through a grid.
    Grid grid(distanceBetweenPositions);
    grid.Add(points[0], points);
    // The list doubles as the work queue: points added in the loop get their own turn later, and
    // the scatter is complete when none is left.
    for (size_t i = 0; i < points.size(); ++i) {
        while (true) {
            if (points.size() >= kMaxPoints) {
                engine::Log::Warning("Poisson scatter stopped at " + std::to_string(kMaxPoints) + " points");
                return points;
            }
            const glm::vec2 near = points[i];
            const int a = random.Next();
            bool found = false;
            glm::vec2 c(0.0f);
            for (int k = 0; k < nbAttempts && !found; ++k) {
                c = Candidate(near, distanceBetweenPositions, a, k, nbAttempts);
                found = grid.FarFromAll(points, c, distanceBetweenPositions);
            }
            // A point's turn ends when all attempts fail, or when the accepted candidate lies
            // beyond radiusMax; that candidate is discarded.
            if (!found || glm::length(c) > radiusMax) {
                break;
            }
            points.push_back(c);
            grid.Add(c, points);
        }
    }
    return points;
}

} // namespace VARN::Positions::PoissonDisk
