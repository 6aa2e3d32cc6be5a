#pragma once
// Marks an object as belonging to a pool. Sits on every pooled copy (the pool adds it when the
// template's factory did not).
//
//   PoolId()   the pool's id, -1 when not in a pool (a plain copy made with no PoolsManager)
//   Used()     true while handed out (and at creation), false while parked
//
// Use() and Release() flip `used` and tell every PooledObjectListener on the object and its
// descendants, inactive ones included, in hierarchy order. Only the PoolsManager should call
// them; release objects through PoolsManager::ReleaseObject.
//
// Destroying a pooled object behind the manager's back logs a warning; the pool then forgets it
// so it never hands out a freed object.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstddef>
#include <vector>

namespace VARN::Toolkit::Pooling {

class PoolsManager;
class PooledObjectListener;

class PooledObject : public engine::Component {
public:
    int PoolId() const { return poolId; }
    bool Used() const { return used; }

    // used = true, then OnReset() on every listener.
    void Use();
    // used = false, then OnRelease() on every listener.
    void Release();
    void AddToPool(int id) { poolId = id; }
    // poolId = -1: a later release destroys the object instead of parking it.
    void RemoveFromPool();

    void OnDestroy() override;

private:
    friend class PoolsManager;
    friend class Pool;
    template <class F> void NotifyListeners(F&& call);

    int poolId = -1;
    bool used = true;
    engine::Handle<PoolsManager> manager_;
    size_t usedSlot_ = static_cast<size_t>(-1);    // index in its pool's used list
    std::vector<PooledObjectListener*> listeners_; // reused between notifications
    bool notifying_ = false;
};

} // namespace VARN::Toolkit::Pooling
