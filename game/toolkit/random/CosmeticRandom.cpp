#include "game/toolkit/random/CosmeticRandom.h"

#include "game/toolkit/random/Random.h"

namespace VARN::Toolkit::CosmeticRandom {

namespace {

Random& Generator() {
    static Random generator(0x5eed);
    return generator;
}

} // namespace

size_t Index(size_t count) {
    return count == 0 ? 0 : static_cast<size_t>(Generator().Next(static_cast<int>(count)));
}

float MinMax(float min, float max) {
    return min + (max - min) * Generator().NextFloat();
}

} // namespace VARN::Toolkit::CosmeticRandom
