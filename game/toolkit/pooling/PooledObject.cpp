/*
 * Switches a pooled object between used and parked, tells its listeners, and handles its
 * destruction. Use and Release both go through NotifyListeners, which gathers the listeners again
 * on each call. OnDestroy acts only while poolId is set, so code that clears the id first can
 * destroy the object without a warning.
 */
#include "game/toolkit/pooling/PooledObject.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/toolkit/pooling/PooledObjectListener.h"
#include "game/toolkit/pooling/PoolsManager.h"

namespace VARN::Toolkit::Pooling {

template <class F> void PooledObject::NotifyListeners(F&& call) {
    if (notifying_) {
        // A listener re-entered this object (released it from OnReset, say): use a private list
        // so the outer walk keeps its own.
        std::vector<PooledObjectListener*> nested;
        gameObject().GetComponentsInChildren(nested, true);
        for (PooledObjectListener* l : nested) {
            call(*l);
        }
        return;
    }
    notifying_ = true;
    listeners_.clear();
    gameObject().GetComponentsInChildren(listeners_, true);
    for (size_t i = 0; i < listeners_.size(); ++i) {
        call(*listeners_[i]);
    }
    // Empties the list but keeps its capacity, so no listener pointer outlives the walk and the
    // next one can reuse the memory.
    listeners_.clear();
    notifying_ = false;
}

void PooledObject::Use() {
    used = true;
    NotifyListeners([](PooledObjectListener& l) { l.OnReset(); });
}

void PooledObject::Release() {
    used = false;
    NotifyListeners([](PooledObjectListener& l) { l.OnRelease(); });
}

void PooledObject::RemoveFromPool() {
    poolId = -1;
}

void PooledObject::OnDestroy() {
    if (poolId == -1) {
        return;
    }
    PoolsManager* manager = manager_.Get();
    bool managerGoing = !manager || manager->gameObject().destroyed() || manager->clearing_;
    if (!managerGoing) {
        engine::Log::Warning("Pooled object " + gameObject().name() +
                             "destroyed whereas not ready. You should not destroy a pooled , but use the "
                             "PoolsManager");
    }
    // Forget finds the pool through poolId, so the id may be cleared only after this call.
    if (manager) {
        manager->Forget(*this);
    }
    poolId = -1;
}

} // namespace VARN::Toolkit::Pooling
