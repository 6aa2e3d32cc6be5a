/*
 * Gives each level index its own slot in the results list, growing the list on demand.
 */
#include "game/save/SavedData.h"

#include "engine/log/Log.h"

namespace horde {

LevelsData* GetOrCreateLevelsData(std::vector<LevelsData>& levels, int index) {
    if (index < 0 || index > kMaxLevelsDataIndex) {
        engine::Log::Error("Invalid level index " + std::to_string(index) + " for level results");
        return nullptr;
    }
    if (levels.size() <= static_cast<size_t>(index)) {
        // May reallocate, which invalidates entry pointers from earlier calls.
        levels.resize(static_cast<size_t>(index) + 1);
    }
    return &levels[static_cast<size_t>(index)];
}

} // namespace horde
