#pragma once
// The shared generator: draws that do not drive level layout (a wave's goal when none is
// forced, array picks). Seed it once at start-up (the simulator does) to replay a run.
//
//   SharedRandom::Seed(7);
//   int i = SharedRandom::MinMax(1, 6);         // 1..6
//   float f = SharedRandom::MinMax(0.f, 1.f);   // both ends included
//
// Empty lists behave as in RandomExtensions.h.
#include "game/toolkit/random/RandomExtensions.h"

#include <cstdint>
#include <vector>

namespace VARN::Toolkit::SharedRandom {

// The generator itself (seeded with 0 until Seed is called).
Random& Generator();
void Seed(uint64_t seed);

bool Bool();
int MinMax(int minInclusive, int maxInclusive);
// Both ends included.
float MinMax(float min, float max);
// A glm-free range: x = min, y = max.
struct FloatRange {
    float min = 0.0f;
    float max = 1.0f;
};
float MinMax(FloatRange range);
// [0, count); 0 when count <= 0.
int ListIndex(int count);

template <class T> T& ListElem(std::vector<T>& list) {
    return list[static_cast<size_t>(ListIndex(static_cast<int>(list.size())))];
}
template <class T> const T& ListElem(const std::vector<T>& list) {
    return list[static_cast<size_t>(ListIndex(static_cast<int>(list.size())))];
}
template <class T> T TakeListElem(std::vector<T>& list) {
    return RandomExtensions::TakeListElem(Generator(), list);
}
template <class T> void Shuffle(std::vector<T>& list) {
    RandomExtensions::Shuffle(Generator(), list);
}

} // namespace VARN::Toolkit::SharedRandom
