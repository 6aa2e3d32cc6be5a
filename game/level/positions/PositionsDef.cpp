/*
 * Answers position queries either by direct computation or from a cache that grows on demand, and
 * copies that cache to and from its stored form. A derived shape plugs in through
 * GetLocalPositionIndexInternal for the direct path or UpdateCachedPositions for the cached one;
 * UseCache picks the path on each query.
 */
#include "game/level/positions/PositionsDef.h"

#include "engine/log/Log.h"

namespace VARN::Positions {

bool PositionsDef::GetLocalPositionIndex(int index, glm::vec3& pos) {
    pos = glm::vec3(0.0f);
    if (index < 0) {
        return false;
    }
    if (!UseCache()) {
        return GetLocalPositionIndexInternal(index, pos);
    }
    // The limit applies to the cached path only, since a direct computation stores nothing.
    if (index >= kMaxCachedPositions) {
        engine::Log::Error("Position index " + std::to_string(index) + " is beyond the cache limit of " +
                           std::to_string(kMaxCachedPositions));
        return false;
    }
    const int count = static_cast<int>(cachedPositions.size());
    // With 3 cached positions and index 5, this asks for indices 3 to 5.
    if (index >= count) {
        UpdateCachedPositions(count, index);
    }
    // The size is read again because a bounded shape may append fewer positions than asked.
    if (index < static_cast<int>(cachedPositions.size())) {
        pos = cachedPositions[static_cast<size_t>(index)];
        return true;
    }
    pos = glm::vec3(0.0f);
    return false;
}

void PositionsDef::OnBeforeSerialize() {
    if (serialize) {
        serializedPositions = cachedPositions;
    } else {
        // Clearing keeps an outdated copy from being stored.
        serializedPositions.clear();
    }
    if (ForceUseCache()) {
        useCache = true;
    }
}

void PositionsDef::OnAfterDeserialize() {
    if (serialize) {
        cachedPositions = serializedPositions;
    }
    if (ForceUseCache()) {
        useCache = true;
    }
}

bool PositionsDef::GetLocalPositionIndexInternal(int /*index*/, glm::vec3& pos) {
    engine::Log::Error("GetLocalPositionIndexInternal not implemented for this position def. Maybe set "
                       "ForceUseCache to true ? ");
    pos = glm::vec3(0.0f);
    return false;
}

void PositionsDef::UpdateCachedPositions(int /*fromIdx*/, int /*toIndex*/) {}

void PositionsDef::ResetCache(int startIndex) {
    if (startIndex < 0) {
        startIndex = 0;
    }
    // Without this test, a start past the end would make resize grow the cache with made-up
    // positions.
    if (cachedPositions.size() >= static_cast<size_t>(startIndex)) {
        cachedPositions.resize(static_cast<size_t>(startIndex));
    }
}

} // namespace VARN::Positions
