#include "game/toolkit/random/Random.h"

#include <chrono>

namespace VARN::Toolkit {
namespace {
// Advances x by reference, so consecutive calls give different words from one seed.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// Needs k in 1..31, because k = 0 would shift by 32, which is undefined.
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
} // namespace

uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix64(x);
    uint64_t b = SplitMix64(x);
    s_ = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
          static_cast<uint32_t>(b >> 32)};
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) {
        s_[0] = 1; // the all-zero state is a fixed point
    }
}

uint32_t Random::NextUInt32() {
    const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    // Taken before s_[1] changes; the updates below feed on one another, so reordering them
    // changes the sequence.
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int Random::Next() {
    return static_cast<int>(NextUInt32() >> 1);
}

int Random::Next(int maxExclusive) {
    if (maxExclusive <= 0) {
        return 0;
    }
    // Multiply-shift keeps the draw unbiased enough for game use and needs no loop.
    return static_cast<int>((static_cast<uint64_t>(NextUInt32()) * static_cast<uint64_t>(maxExclusive)) >>
                            32);
}

int Random::Next(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // 64 bits hold even the full int span. Next(5, 8) has range 3, so the highest draw,
    // 0xFFFFFFFF, gives 2 and returns 7.
    const int64_t range = static_cast<int64_t>(maxExclusive) - minInclusive;
    return static_cast<int>(minInclusive +
                            static_cast<int64_t>((static_cast<uint64_t>(NextUInt32()) * range) >> 32));
}

double Random::NextDouble() {
    // 53 random bits from two draws: every double in [0, 1) on the 2^-53 grid.
    const uint32_t a = NextUInt32() >> 5;
    const uint32_t b = NextUInt32() >> 6;
    return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
}

RandomState Random::Save() const {
    RandomState st;
    st.State.resize(16);
    for (int i = 0; i < 4; ++i) {
        for (int b = 0; b < 4; ++b) {
            // Low byte first whatever the host's byte order: 0x11223344 is stored as 44 33 22 11.
            st.State[i * 4 + b] = static_cast<uint8_t>(s_[i] >> (8 * b));
        }
    }
    return st;
}

Random Random::Restore(const RandomState& state) {
    Random r(0);
    if (state.State.size() != 16) {
        return r;
    }
    for (int i = 0; i < 4; ++i) {
        uint32_t v = 0;
        for (int b = 0; b < 4; ++b) {
            v |= static_cast<uint32_t>(state.State[i * 4 + b]) << (8 * b);
        }
        r.s_[i] = v;
    }
    if ((r.s_[0] | r.s_[1] | r.s_[2] | r.s_[3]) == 0) {
        r.s_[0] = 1;
    }
    return r;
}

} // namespace VARN::Toolkit
