#pragma once
// Poisson-disk scatter: points no closer than a distance to each other, grown outwards from the
// origin until no more fit within a radius.
//
//   VARN::Toolkit::Random rng(seed);
//   auto pts = PoissonDisk::ComputePositionsInRadius(40, rng, 2, 3);   // same seed, same points
//
// A distance that is not positive gives the single origin point (with a warning); the scatter
// stops at kMaxPoints points (with a warning).
#include "game/toolkit/random/Random.h"

#include <glm/glm.hpp>
#include <utility>
#include <vector>

namespace VARN::Positions::PoissonDisk {

enum class Result { Success = 0, NotFound = -1 };

inline constexpr size_t kMaxPoints = 200000;

std::vector<glm::vec2> ComputePositionsInRadius(float radiusMax, Toolkit::Random& random,
                                                float distanceBetweenPositions, int nbAttempts);
// Tries `nbAttempts` points evenly spread on the circle of `radius` around `nearPoint`, from a
// random start angle; the first one at least `radius` from every existing point wins.
std::pair<Result, glm::vec2> ComputeNewPosition(const std::vector<glm::vec2>& existingPoints,
                                                const glm::vec2& nearPoint, float radius, int nbAttempts,
                                                Toolkit::Random& random);

} // namespace VARN::Positions::PoissonDisk
