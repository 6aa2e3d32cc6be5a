#include "game/toolkit/audio/GameSounds.h"

#include <array>

namespace horde::sounds {

std::span<const std::string_view> CodeSounds() {
    static constexpr std::array names{kWaveStart, kWaveCleared, kVictory, kGameOver, kMenuMusic};
    return names;
}

std::string AmbianceMusic(std::string_view ambiance) {
    return "music_" + std::string(ambiance);
}

} // namespace horde::sounds
