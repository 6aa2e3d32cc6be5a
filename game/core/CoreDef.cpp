/*
 * Maps a player level to its catalogue entry by summing the entries' level counts.
 */
#include "game/core/CoreDef.h"

#include "engine/log/Log.h"

namespace horde {

const LevelDef& CoreDef::GetLevel(long long index) const {
    const auto& levels = progression.levels;
    if (levels.empty()) {
        static const LevelDef kEmpty{};
        engine::Log::Error("GetLevel: the progression has no level.");
        return kEmpty;
    }
    const LevelDef* current = nullptr;
    long long sum = 0;
    // With counts 3 and 2, indices 0 to 2 give the first entry and 3 onwards the second; a
    // negative index breaks out at once.
    for (const LevelDef& l : levels) {
        if (index < sum) {
            break;
        }
        current = &l;
        sum += l.levelCount;
    }
    return current ? *current : levels.front();
}

} // namespace horde
