#pragma once
// The game's seedable pseudo-random generator (xoshiro128**, seeded through splitmix64).
//
//   VARN::Toolkit::Random rng(seed);
//   rng.Next();          // non-negative 31-bit int
//   rng.Next(n);         // [0, n); 0 when n <= 0
//   rng.Next(lo, hi);    // [lo, hi); lo when hi <= lo
//   rng.NextDouble();    // [0, 1)
//   auto s = rng.Save(); Random again = Random::Restore(s);   // continues the same sequence
//   Random unseeded(ClockSeed());                              // a different run each time
//
// The same seed gives the same sequence on every platform and build.
#include <array>
#include <cstdint>
#include <vector>

namespace VARN::Toolkit {

// A seed from the steady clock, for generators that no caller seeds.
uint64_t ClockSeed();

struct RandomState {
    std::vector<uint8_t> State;
};

class Random {
public:
    Random() : Random(0) {}
    explicit Random(uint64_t seed) { Seed(seed); }

    void Seed(uint64_t seed);
    uint32_t NextUInt32();
    int Next();                 // [0, 2^31)
    int Next(int maxExclusive); // [0, max)
    int Next(int minInclusive, int maxExclusive);
    double NextDouble(); // [0, 1)
    float NextFloat() { return static_cast<float>(NextDouble()); }

    RandomState Save() const;
    // A state of the wrong size restores a generator seeded with 0.
    static Random Restore(const RandomState& state);

    friend bool operator==(const Random& a, const Random& b) { return a.s_ == b.s_; }

private:
    std::array<uint32_t, 4> s_{};
};

} // namespace VARN::Toolkit
