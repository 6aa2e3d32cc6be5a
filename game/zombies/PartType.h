#pragma once
// Which kind of bone a zombie body part is; hits and break-offs report it.
#include <array>
#include <utility>

namespace horde {

enum class PartType { UNKNOWN = 0, HEAD = 1, BODY = 2, LEG = 3, ARM = 4 };
constexpr auto EnumEntries(PartType) {
    return std::array{std::pair{PartType::UNKNOWN, "UNKNOWN"}, std::pair{PartType::HEAD, "HEAD"},
                      std::pair{PartType::BODY, "BODY"}, std::pair{PartType::LEG, "LEG"},
                      std::pair{PartType::ARM, "ARM"}};
}

} // namespace horde
