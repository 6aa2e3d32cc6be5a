/*
 * Defines the hit zone kinds with fixed int32_t values and a compile-time table pairing each with
 * its name as text.
 */
#pragma once
// Kinds of a zombie's hit zones.
#include <array>
#include <cstdint>
#include <utility>

namespace horde {

enum class ZombieBodyPartType : int32_t { UNKNOWN = 0, HEAD = 1, BODY = 2, LEG = 3, ARM = 4 };
// The argument selects this overload by its type alone; its value is never read.
constexpr auto EnumEntries(ZombieBodyPartType) {
    return std::array{std::pair{ZombieBodyPartType::UNKNOWN, "UNKNOWN"},
                      std::pair{ZombieBodyPartType::HEAD, "HEAD"},
                      std::pair{ZombieBodyPartType::BODY, "BODY"}, std::pair{ZombieBodyPartType::LEG, "LEG"},
                      std::pair{ZombieBodyPartType::ARM, "ARM"}};
}

} // namespace horde
