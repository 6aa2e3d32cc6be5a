/*
 * Hands out copies of templates and takes them back, with one pool per template id. A request runs
 * from InstantiateObject to GetObjectFromTemplate, which takes a parked copy or builds one, poses
 * it with Place and calls Use. A release runs from ReleasePooledObject to the instance's
 * ReleaseObject, which moves the handle from the used list to the free ring, parks the copy under
 * the container and calls Release. The poolId on each copy ties the two paths together: -1 means
 * the copy is destroyed on release instead of parked.
 */
#include "game/toolkit/pooling/PoolsManager.h"

#include "engine/log/Log.h"

#include <algorithm>

namespace VARN::Toolkit::Pooling {

PoolsManager::PoolsManager(std::vector<PreloadTemplate> preloadTemplates, engine::GameObject* poolsContainer)
    : preloadTemplates_(std::move(preloadTemplates)),
      container_(poolsContainer ? poolsContainer->handle() : engine::Handle<engine::GameObject>{}) {}

void PoolsManager::OnInstanceCreated() {
    EnsureContainer();
    pools_.clear();
    // Two entries for the same template share one pool and their counts add up: 3 and 5 give 8
    // parked copies if every build succeeds.
    for (const PreloadTemplate& entry : preloadTemplates_) {
        const ObjectTemplate* tpl = entry.templateRef.Get();
        if (!tpl) {
            engine::Log::Warning("PoolsManager: a preload entry has no template; skipped");
            continue;
        }
        GrowPool(GetPoolFromTemplate(*tpl), *tpl, entry.preloadCount);
    }
}

void PoolsManager::OnDestroy() {
    Clear();
}

engine::GameObject* PoolsManager::EnsureContainer() {
    engine::GameObject* c = container_.Get();
    if (!c || c->destroyed()) {
        c = scene().CreateObject("PoolsContainer", &gameObject());
        container_ = c->handle();
    }
    // Repeated on every call, so a container that was switched on in between is inactive again
    // before anything is built or parked under it.
    c->SetActive(false);
    return c;
}

// ---- Static entry points -------------------------------------------------------------------

engine::GameObject* PoolsManager::InstantiateObject(engine::Scene& scene, const ObjectTemplate& tpl,
                                                    engine::GameObject* parent,
                                                    const glm::vec3& localPosition,
                                                    const glm::quat& localRotation, bool startActive) {
    if (parent && parent->destroyed()) {
        engine::Log::Error("InstantiateTemplate: parent of " + tpl.name() + " is destroyed; nothing built");
        return nullptr;
    }
    if (tpl.pooled()) {
        PoolsManager* manager = Instance();
        // The manager serves only its own scene. For another scene, or once its object is
        // destroyed, a pooled template takes the plain-copy path below.
        if (manager && &manager->scene() == &scene && !manager->gameObject().destroyed()) {
            PooledObject* p =
                manager->GetObjectFromTemplate(tpl, parent, localPosition, localRotation, startActive);
            return p ? &p->gameObject() : nullptr;
        }
        engine::Log::Warning(
            "Trying to instantiate a pooled object whereas ther is no PoolsManager in the scene");
    }
    // A plain copy: built under an inactive staging node so its OnEnable runs once, in place.
    engine::GameObject* staging = scene.CreateObject("Staging");
    staging->SetActive(false);
    engine::GameObject* go = tpl.Build(scene, staging);
    if (go) {
        Place(*go, parent, localPosition, localRotation, startActive);
    }
    // Place has already moved the copy out, so only the empty node goes; destroying it earlier
    // would take the copy along.
    scene.Destroy(staging);
    return go;
}

void PoolsManager::ReleaseObject(engine::GameObject* object) {
    if (!object) {
        return;
    }
    if (PooledObject* p = object->GetComponent<PooledObject>()) {
        ReleasePooledObject(p);
        return;
    }
    object->scene().Destroy(object);
}

void PoolsManager::ReleasePooledObject(PooledObject* pooledObject) {
    if (!pooledObject) {
        return;
    }
    // The manager that built the copy comes first; the current instance is only a fallback when
    // that handle no longer resolves.
    PoolsManager* manager = pooledObject->manager_.Get();
    if (!manager) {
        manager = Instance();
    }
    if (manager && !manager->gameObject().destroyed() && pooledObject->poolId != -1) {
        manager->ReleaseObject(*pooledObject);
        return;
    }
    // Not pooled, or its pools are gone: the object simply goes.
    if (manager) {
        manager->Forget(*pooledObject);
    }
    // With the id at -1, PooledObject::OnDestroy returns at once and logs no warning. Forget has
    // to run before this because it looks the pool up by that id.
    pooledObject->RemoveFromPool();
    pooledObject->scene().Destroy(&pooledObject->gameObject());
}

void PoolsManager::ReleaseAllPooledChildren(engine::GameObject* parent) {
    if (!parent) {
        return;
    }
    // Releasing moves copies out of this hierarchy, so the walk uses a list taken beforehand.
    // Releasing an outer copy can also release inner ones, for instance through a spawner's
    // OnRelease; the Used() test then skips those instead of triggering the non-used warning.
    std::vector<PooledObject*> snapshot;
    parent->GetComponentsInChildren(snapshot, true);
    for (PooledObject* p : snapshot) {
        if (&p->gameObject() != parent && !p->destroyed() && p->Used()) {
            ReleasePooledObject(p);
        }
    }
}

engine::Task PoolsManager::DelayReleaseObject(engine::Handle<engine::GameObject> object, float delay) {
    co_await engine::WaitSeconds{delay};
    // The handle is resolved only after the wait, so an object destroyed meanwhile gives null,
    // which ReleaseObject ignores.
    ReleaseObject(object.Get());
}

// ---- Instance operations ---------------------------------------------------------------------

void PoolsManager::Place(engine::GameObject& go, engine::GameObject* parent, const glm::vec3& localPosition,
                         const glm::quat& localRotation, bool startActive) {
    // Pose and flag are set while the object is still inactive under the staging node, so its
    // OnEnable (on reaching an active parent) already sees where it is.
    go.transform().SetLocalPosition(localPosition);
    go.transform().SetLocalRotation(localRotation);
    go.SetActive(startActive);
    go.SetParent(parent, false);
}

PooledObject* PoolsManager::GetObjectFromTemplate(const ObjectTemplate& tpl, engine::GameObject* parent,
                                                  const glm::vec3& localPosition,
                                                  const glm::quat& localRotation, bool startActive) {
    if (parent && parent->destroyed()) {
        engine::Log::Error("PoolsManager: parent of " + tpl.name() + " is destroyed; nothing taken");
        return nullptr;
    }
    Pool& pool = GetPoolFromTemplate(tpl);
    PooledObject* p = pool.TakeFree();
    // A reused copy left the free ring in TakeFree and must be listed as used here. A newly built
    // one was already listed by InstantiateObjectForPool, and adding it again would create a
    // duplicate, since AddUsed does not check.
    if (p) {
        pool.AddUsed(*p);
    } else {
        p = InstantiateObjectForPool(pool, tpl, EnsureContainer(), startActive);
        if (!p) {
            return nullptr;
        }
    }
    Place(p->gameObject(), parent, localPosition, localRotation, startActive);
    // Comes after Place, so OnReset listeners already see the final parent, pose and active flag.
    p->Use();
    return p;
}

// A handle index can pass to a new template once the old one is gone, which is why
// GetPoolFromTemplate also compares the template itself.
int PoolsManager::GetTemplatePoolId(const ObjectTemplate& tpl) {
    return static_cast<int>(tpl.handleIndex());
}

Pool& PoolsManager::GetPoolFromTemplate(const ObjectTemplate& tpl) {
    const int id = GetTemplatePoolId(tpl);
    auto it = pools_.find(id);
    if (it == pools_.end()) {
        auto pool = std::make_unique<Pool>();
        pool->id = id;
        pool->templateRef = tpl.handle();
        it = pools_.emplace(id, std::move(pool)).first;
        return *it->second;
    }
    Pool& pool = *it->second;
    if (pool.templateRef.Get() != &tpl) {
        // The pool's template is gone and a new one took its identity: its copies are of the old
        // kind, so they must never be handed out for the new one.
        for (size_t i = 0; i < pool.freeObjects.size(); ++i) {
            if (PooledObject* p = pool.freeObjects[i].Get()) {
                // Clearing the id first keeps OnDestroy from warning about this deliberate
                // destruction.
                p->RemoveFromPool();
                scene().Destroy(&p->gameObject());
            }
        }
        // Copies still in use stay alive, but without an id their later release destroys them
        // instead of parking them.
        for (auto& h : pool.usedObjets) {
            if (PooledObject* p = h.Get()) {
                p->RemoveFromPool();
            }
        }
        pool.freeObjects.clear();
        pool.usedObjets.clear();
        pool.totalObjectsCount = 0;
        pool.templateRef = tpl.handle();
    }
    return pool;
}

Pool* PoolsManager::GetPoolId(int id) {
    auto it = pools_.find(id);
    return it == pools_.end() ? nullptr : it->second.get();
}

void PoolsManager::GrowPool(Pool& pool, const ObjectTemplate& tpl, int count) {
    if (count < 0) {
        engine::Log::Warning("PoolsManager: negative preload count for " + tpl.name() + " treated as 0");
        return;
    }
    engine::GameObject* container = EnsureContainer();
    // The ring doubles from 8, so reserving 20 on an empty pool gives 32 slots. The used list is
    // sized for every copy being out at once: 3 built so far and 5 more reserve 8.
    pool.freeObjects.reserve(pool.freeObjects.size() + static_cast<size_t>(count));
    pool.usedObjets.reserve(static_cast<size_t>(pool.totalObjectsCount + count));
    for (int i = 0; i < count; ++i) {
        PooledObject* p = InstantiateObjectForPool(pool, tpl, container, false);
        if (!p) {
            return;
        }
        // The new copy is already marked and listed as used, so it can be parked through the
        // normal release path, and its listeners get OnRelease without an earlier OnReset. The
        // first failed build ends the loop and keeps the copies made so far.
        ReleaseObject(*p);
    }
}

PooledObject* PoolsManager::InstantiateObjectForPool(Pool& pool, const ObjectTemplate& tpl,
                                                     engine::GameObject* parent, bool startActive) {
    engine::GameObject* container = EnsureContainer();
    engine::GameObject* go = tpl.Build(scene(), container);
    if (!go) {
        return nullptr;
    }
    PooledObject* p = go->GetComponent<PooledObject>();
    if (!p) {
        p = go->AddComponent<PooledObject>();
    }
    p->poolId = pool.id;
    p->used = true;
    p->manager_ = handle<PoolsManager>();
    // The suffix is the count before it goes up: the first copy ends in _0, and with 2 already
    // built the next ends in _2.
    go->SetName(tpl.name() + "_" + std::to_string(pool.totalObjectsCount));
    pool.AddUsed(*p);
    pool.totalObjectsCount += 1;
    go->SetActive(startActive);
    if (parent != container) {
        go->SetParent(parent, false);
    }
    return p;
}

void PoolsManager::ReleaseObject(PooledObject& pooledObject) {
    const std::string& name = pooledObject.gameObject().name();
    if (pooledObject.destroyed() || pooledObject.gameObject().destroyed()) {
        // Already going with a destroyed subtree: it cannot be parked, and its pool forgets it.
        Forget(pooledObject);
        pooledObject.RemoveFromPool();
        return;
    }
    // Catches a second release before either list is touched; otherwise the same copy could be
    // parked twice and handed out to two callers.
    if (!pooledObject.used) {
        engine::Log::Warning("Releasing a non used object (" + name + ")");
        return;
    }
    Pool* pool = GetPoolId(pooledObject.poolId);
    if (!pool) {
        engine::Log::Warning("Releasing used object but no pool found (" + name + ")");
        return;
    }
    // Must succeed before the push below, so that a copy is not in the used list and the free ring
    // together.
    if (!pool->RemoveUsed(pooledObject)) {
        engine::Log::Warning("Releasing an object its pool did not hand out (" + name + ")");
        return;
    }
    pool->freeObjects.push_back(pooledObject.handle<PooledObject>());
    engine::GameObject& go = pooledObject.gameObject();
    go.SetActive(false);
    go.SetParent(EnsureContainer(), false);
    // Runs last, so OnRelease listeners find the copy inactive and under the container. Release
    // sets used to false before notifying, so a listener that releases the same copy again only
    // gets the warning.
    pooledObject.Release();
}

void PoolsManager::Clear() {
    // PooledObject::OnDestroy reads this flag, so a copy destroyed during the loop before drop has
    // cleared its id logs no warning.
    clearing_ = true;
    for (auto& [id, pool] : pools_) {
        auto drop = [this](const engine::Handle<PooledObject>& h) {
            if (PooledObject* p = h.Get()) {
                p->RemoveFromPool();
                p->manager_.Reset();
                scene().Destroy(&p->gameObject());
            }
        };
        for (size_t i = 0; i < pool->freeObjects.size(); ++i) {
            drop(pool->freeObjects[i]);
        }
        for (auto& h : pool->usedObjets) {
            drop(h);
        }
        pool->freeObjects.clear();
        pool->usedObjets.clear();
        pool->totalObjectsCount = 0;
    }
    clearing_ = false;
}

void PoolsManager::SaveCurrentToPreloading() {
    std::vector<const Pool*> ordered;
    for (auto& [id, pool] : pools_) {
        ordered.push_back(pool.get());
    }
    // The map has no defined order; sorting by id makes the saved list independent of it.
    std::sort(ordered.begin(), ordered.end(), [](const Pool* a, const Pool* b) { return a->id < b->id; });
    preloadTemplates_.clear();
    for (const Pool* pool : ordered) {
        // Saves the number built, not the number parked: a pool with 7 built and 5 handed out is
        // saved as 7.
        preloadTemplates_.push_back({pool->templateRef, pool->totalObjectsCount});
    }
}

void PoolsManager::Forget(PooledObject& object) {
    if (Pool* pool = GetPoolId(object.poolId)) {
        pool->Forget(object);
    }
}

} // namespace VARN::Toolkit::Pooling
