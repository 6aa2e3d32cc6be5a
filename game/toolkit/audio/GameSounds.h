#pragma once
// The sounds the game's code plays by name (content names its own: weapon shots, zombie moans
// and attacks, casings). Every one must be listed in "<content>/audio/sounds.json"; the content
// checks say which is missing at load.
//
//   gameAudio->PlayCue(sounds::kWaveStart);      // GameAudio.h
#include <span>
#include <string>
#include <string_view>

namespace horde::sounds {

inline constexpr std::string_view kWaveStart = "wave_start";
inline constexpr std::string_view kWaveCleared = "wave_cleared";
inline constexpr std::string_view kVictory = "victory_theme";
inline constexpr std::string_view kGameOver = "gameover_theme";
inline constexpr std::string_view kMenuMusic = "music_menu";

// Every name above.
std::span<const std::string_view> CodeSounds();
// The music loop of an ambiance: "music_" + its name.
std::string AmbianceMusic(std::string_view ambiance);

} // namespace horde::sounds
