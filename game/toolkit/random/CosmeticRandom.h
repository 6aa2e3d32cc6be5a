#pragma once
// Draws for what only changes how the game sounds or looks (which moan a zombie gives, a
// blow's pitch), kept apart from the gameplay generators: shipping a new sound or effect must
// never change how a seeded run plays.
//
//   clip = clips[CosmeticRandom::Index(clips.size())];
#include <cstddef>

namespace VARN::Toolkit::CosmeticRandom {

// [0, count); 0 when count is 0.
size_t Index(size_t count);
// Both ends included.
float MinMax(float min, float max);

} // namespace VARN::Toolkit::CosmeticRandom
