#pragma once
// Mode of play of a section. Only KILLALL changes behaviour: the first wave starts as soon as
// the game starts.
#include <array>
#include <utility>

namespace horde {

enum class GameMode { NONE = -1, SURVIVOR = 0, KILLALL = 10 };
constexpr auto EnumEntries(GameMode) {
    return std::array{std::pair{GameMode::NONE, "NONE"}, std::pair{GameMode::SURVIVOR, "SURVIVOR"},
                      std::pair{GameMode::KILLALL, "KILLALL"}};
}

} // namespace horde
