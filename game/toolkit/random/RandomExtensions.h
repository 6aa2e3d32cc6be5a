#pragma once
// Draws over a seedable generator (the game's own, passed in by the caller).
//
//   Random rng(seed);
//   float f = RandomExtensions::MinMax(rng, 0.5f, 2.0f);   // [min, max)
//   int i = RandomExtensions::MinMax(rng, 5, 2);           // 2..5, both ends included
//   auto& e = RandomExtensions::ListElem(rng, list);        // list must not be empty
//
// Empty lists: ListIndex answers 0, TakeListElem answers a default value and logs an error;
// ListElem must not be called on an empty list (check first).
#include "engine/log/Log.h"
#include "game/toolkit/random/Random.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace VARN::Toolkit::RandomExtensions {

// (max - min) * NextDouble() + min, in double precision.
inline float MinMax(Random& random, float min, float max) {
    return static_cast<float>((static_cast<double>(max) - min) * random.NextDouble() + min);
}

// Both ends included; the order of a and b does not matter.
inline int MinMax(Random& random, int a, int b) {
    if (a == b) {
        return a;
    }
    const long long lo = a < b ? a : b;
    const long long range = std::llabs(static_cast<long long>(b) - a) + 1;
    return static_cast<int>(lo + random.Next() % range);
}

inline bool Bool(Random& random) {
    return random.NextDouble() >= 0.5;
}

// Uniform index in [0, count); 0 when count <= 0.
inline int ListIndex(Random& random, int count) {
    return count <= 0 ? 0 : MinMax(random, 0, count - 1);
}

template <class T> T& ListElem(Random& random, std::vector<T>& list) {
    return list[static_cast<size_t>(ListIndex(random, static_cast<int>(list.size())))];
}
template <class T> const T& ListElem(Random& random, const std::vector<T>& list) {
    return list[static_cast<size_t>(ListIndex(random, static_cast<int>(list.size())))];
}

// Removes and returns a uniformly chosen element; a default value (and an error) when empty.
template <class T> T TakeListElem(Random& random, std::vector<T>& list) {
    if (list.empty()) {
        engine::Log::Error("TakeListElem called on an empty list.");
        return T{};
    }
    const size_t idx = static_cast<size_t>(ListIndex(random, static_cast<int>(list.size())));
    T out = std::move(list[idx]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(idx));
    return out;
}

// Fisher-Yates from the back.
template <class T> void Shuffle(Random& random, std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
        const int k = random.Next(n);
        --n;
        std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
    }
}

inline RandomState Save(const Random& random) {
    return random.Save();
}
// A generator that continues where the saved one stood.
inline Random Restore(const RandomState& state) {
    return Random::Restore(state);
}

} // namespace VARN::Toolkit::RandomExtensions
