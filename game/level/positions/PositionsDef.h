#pragma once
// Procedural placement: a shape answers where position number i is, in its object's local space.
//
//   auto* circle = go->AddComponent<VARN::Positions::PosShapeCircle>();
//   glm::vec3 p;
//   if (circle->GetLocalPositionIndex(4, p)) { ... }      // false: the shape has no position 4
//
// Shapes are stateless (each index computed alone) or cached (computed once and kept; a shape
// may force the cache). With the cache, asking past its end grows it up to the index asked;
// ResetCache(start) drops positions from `start` on so they are computed again.
// Negative indices never have a position; a cached shape refuses indices from
// kMaxCachedPositions on (error logged) rather than filling memory.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>
#include <vector>

namespace VARN::Positions {

inline constexpr int kMaxCachedPositions = 1 << 20;

class PositionsDef : public engine::Component {
public:
    std::vector<glm::vec3> cachedPositions;
    std::vector<glm::vec3> serializedPositions; // the stored copy of the cache
    bool useCache = false;
    bool serialize = false;

    bool UseCache() const { return ForceUseCache() || useCache; }

    // The library's one query. False (and the zero vector) when there is no position `index`.
    bool GetLocalPositionIndex(int index, glm::vec3& pos);
    void ResetAllCache() { ResetCache(0); }

    // Storing the object: the cache goes to (and comes back from) serializedPositions when
    // `serialize` is set.
    virtual void OnBeforeSerialize();
    virtual void OnAfterDeserialize();
    virtual bool ForceUseCache() const { return false; }
    // Number of positions; -1 when unbounded. Cached shapes answer their cached count.
    virtual int GetMaxCount() { return static_cast<int>(cachedPositions.size()); }
    // Position `index` computed directly. The base has none and logs an error.
    virtual bool GetLocalPositionIndexInternal(int index, glm::vec3& pos);
    // Completes the cache from `fromIdx` to `toIndex` (inclusive).
    virtual void UpdateCachedPositions(int fromIdx, int toIndex);
    // Removes cached positions from `startIndex` on.
    virtual void ResetCache(int startIndex);
};

} // namespace VARN::Positions
