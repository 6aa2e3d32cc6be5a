#pragma once
// What the application hands the game when it creates it: where the content and the saved data
// live, the run seed and, in the window, the audio device. Everything else the game builds
// itself from the content.
#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace horde {

struct GameServices {
    std::string contentDir = "content";
    // Persistent data folder (save file, preferences); empty: the engine's default folder.
    std::string dataDir;
    // With menus: the save file's name in the data folder.
    std::string saveFile = "savedData.json";
    // Seed of the game's generators; none: seeded from the clock.
    std::optional<uint64_t> seed;
    // The whole application: the saved progress and the meta controllers around the game, a
    // launch that opens the menus, the start button playing the player's saved level, the end
    // screens leading back to the menus. `level` and `autoStart` are then unused.
    bool menus = false;
    // Without menus: the level warmed up at start; each game quit goes into the next one (the
    // next level after a win, the same after a loss), nothing is saved.
    long long level = 0;
    // Without menus: start the level at once after warm-up.
    bool autoStart = true;
    // Rewarded videos (shown by the screens' local stand-in); false: none is ever available, as
    // on a device without ads, and every offer that needs one stays hidden.
    bool rewardedVideos = true;
    // Sound output; null keeps the engine's silent backend.
    std::unique_ptr<engine::audio::AudioBackend> audio;
};

} // namespace horde
