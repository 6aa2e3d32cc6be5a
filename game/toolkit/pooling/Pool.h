#pragma once
// The instances of one template: those parked (oldest first) and those handed out.
//
// Owned by the PoolsManager; callers read it for counts and never change it. Parking takes and
// gives back from a ring buffer and the used list keeps each instance's slot, so taking and
// releasing are constant-time and allocate nothing once the pool has reached its size.
#include "engine/scene/Handle.h"
#include "game/toolkit/pooling/ObjectTemplate.h"
#include "game/toolkit/pooling/RingQueue.h"

#include <vector>

namespace VARN::Toolkit::Pooling {

class PooledObject;

class Pool {
public:
    int id = -1;
    engine::Handle<ObjectTemplate> templateRef;
    RingQueue<engine::Handle<PooledObject>> freeObjects;
    std::vector<engine::Handle<PooledObject>> usedObjets;
    int totalObjectsCount = 0; // instances ever built; also the suffix of their names

    size_t FreeCount() const { return freeObjects.size(); }
    size_t UsedCount() const { return usedObjets.size(); }

    // True when `object` is in the used list.
    bool IsUsed(const PooledObject& object) const;
    // Adds to the used list (no check for duplicates: callers add only fresh or parked objects).
    void AddUsed(PooledObject& object);
    // Removes from the used list; false when it was not there.
    bool RemoveUsed(PooledObject& object);
    // Takes the instance parked longest, skipping any that were freed. Null when none is left.
    PooledObject* TakeFree();
    // Forgets `object` wherever it is (used or parked).
    void Forget(PooledObject& object);
};

} // namespace VARN::Toolkit::Pooling
