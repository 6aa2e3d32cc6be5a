#pragma once
// Weighted pools: draw an element with a chance proportional to its weight.
//
//   std::vector<RandomPoolElement<int>> pool{{1, 3}, {2, 1}};
//   int difficulty = RandomPoolUtils::DrawElementFromPool(rng, pool);
//
// The draw a is uniform in 0..max (max = sum of weights); the first entry whose running sum
// reaches a wins, so with a = 0 the first positive entry wins. Entries of weight <= 0 never
// win. An empty pool or one with no positive weight gives the element type's default.
#include "game/toolkit/random/Random.h"

#include <vector>

namespace VARN::Toolkit {

template <class T> struct RandomPoolElement {
    T element{};
    int weight = 0;
};

template <class T, class V> void visit(RandomPoolElement<T>& r, V& v) {
    v("element", r.element);
    v("weight", r.weight);
}

namespace RandomPoolUtils {

template <class T> long long getPoolMaxValue(const std::vector<RandomPoolElement<T>>& pool) {
    long long sum = 0;
    for (const auto& e : pool) {
        sum += e.weight;
    }
    return sum;
}

// The entry chosen for the draw value a, or null; shared by both draws below.
template <class T>
const RandomPoolElement<T>* PickForValue(const std::vector<RandomPoolElement<T>>& pool, long long a) {
    long long running = 0;
    for (const auto& e : pool) {
        if (e.weight <= 0) {
            continue;
        }
        running += e.weight;
        if (running >= a) {
            return &e;
        }
    }
    return nullptr;
}

template <class T> long long DrawValue(Random& random, const std::vector<RandomPoolElement<T>>& pool) {
    const long long max = getPoolMaxValue(pool);
    if (max <= 0) {
        return 0;
    }
    // max + 1 may exceed an int for absurd weights; clamp rather than overflow.
    const long long bound = max + 1 > 0x7fffffff ? 0x7fffffff : max + 1;
    return random.Next(0, static_cast<int>(bound));
}

template <class T> T DrawElementFromPool(Random& random, const std::vector<RandomPoolElement<T>>& pool) {
    const auto* e = PickForValue(pool, DrawValue(random, pool));
    return e ? e->element : T{};
}

// The same draw, returning the entry itself (null when none qualifies).
template <class T>
const RandomPoolElement<T>* DrawRawElementFromPool(Random& random,
                                                   const std::vector<RandomPoolElement<T>>& pool) {
    return PickForValue(pool, DrawValue(random, pool));
}

} // namespace RandomPoolUtils
} // namespace VARN::Toolkit
