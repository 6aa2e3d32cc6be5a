/*
 * Tracks a pool's objects through handles in two containers. Used objects remember their own index
 * in the array, so testing and removing them needs no search; free ones are taken from the front
 * of a list.
 */
#include "game/toolkit/pooling/Pool.h"

#include "game/toolkit/pooling/PooledObject.h"

namespace VARN::Toolkit::Pooling {

namespace {
// Marks an object as not in use; as the largest size_t it fails the range test in IsUsed.
constexpr size_t kNoSlot = static_cast<size_t>(-1);
}

bool Pool::IsUsed(const PooledObject& object) const {
    size_t slot = object.usedSlot_;
    return slot < usedObjets.size() && usedObjets[slot].Get() == &object;
}

void Pool::AddUsed(PooledObject& object) {
    object.usedSlot_ = usedObjets.size();
    usedObjets.push_back(object.handle<PooledObject>());
}

bool Pool::RemoveUsed(PooledObject& object) {
    if (!IsUsed(object)) {
        return false;
    }
    size_t slot = object.usedSlot_;
    if (slot + 1 != usedObjets.size()) {
        // The last entry fills the gap, so order is not kept: removing slot 1 of 4 moves slot 3 to
        // 1.
        usedObjets[slot] = usedObjets.back();
        if (PooledObject* moved = usedObjets[slot].Get()) {
            moved->usedSlot_ = slot;
        }
    }
    usedObjets.pop_back();
    object.usedSlot_ = kNoSlot;
    return true;
}

PooledObject* Pool::TakeFree() {
    while (!freeObjects.empty()) {
        PooledObject* p = freeObjects.front().Get();
        freeObjects.pop_front();
        if (p && !p->destroyed()) {
            return p;
        }
    }
    return nullptr;
}

void Pool::Forget(PooledObject& object) {
    if (!RemoveUsed(object)) {
        freeObjects.remove_if([&](const engine::Handle<PooledObject>& h) { return h.Get() == &object; });
    }
}

} // namespace VARN::Toolkit::Pooling
