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
    // Seed of the game's generators; none: seeded from the clock.
    std::optional<uint64_t> seed;
    // Level warmed up at start (until the application controller picks the saved one).
    long long level = 0;
    // Start the level at once after warm-up, with no menu in between.
    bool autoStart = true;
    // Sound output; null keeps the engine's silent backend.
    std::unique_ptr<engine::audio::AudioBackend> audio;
};

} // namespace horde
