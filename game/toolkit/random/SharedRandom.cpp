/*
 * Wraps one process-wide generator, so each draw here moves the sequence for all other callers.
 */
#include "game/toolkit/random/SharedRandom.h"

namespace VARN::Toolkit::SharedRandom {

Random& Generator() {
    // Built on the first call, so it is ready whenever it is first used.
    static Random generator(0);
    return generator;
}

void Seed(uint64_t seed) {
    Generator().Seed(seed);
}

bool Bool() {
    return Generator().NextDouble() >= 0.5;
}

int MinMax(int minInclusive, int maxInclusive) {
    return RandomExtensions::MinMax(Generator(), minInclusive, maxInclusive);
}

float MinMax(float min, float max) {
    // Map 32 bits onto [0, 1] inclusive so that max itself can come out.
    const double u = static_cast<double>(Generator().NextUInt32()) / 4294967295.0;
    return static_cast<float>((static_cast<double>(max) - min) * u + min);
}

float MinMax(FloatRange range) {
    return MinMax(range.min, range.max);
}

int ListIndex(int count) {
    // Scales a draw, whereas TakeListElem goes through the remainder-based
    // RandomExtensions::ListIndex; the same state can give different indexes.
    return count <= 0 ? 0 : Generator().Next(count);
}

} // namespace VARN::Toolkit::SharedRandom
