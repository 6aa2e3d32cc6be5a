#pragma once
// Components that keep one copy of a template as their child, spawned through the pools.
//
//   go->AddComponent<TemplateSpawner>(&decorTemplate);            // spawns at creation
//   auto* s = go->AddComponent<GenericTemplateSpawner<Gun>>(&gunTemplate, false);
//   s->Spawn();  s->instance();  s->Clean();
//
// Inside a pooled object a spawner follows its host: when the host is released its child goes
// back to its own pool, and when the host is handed out again a fresh child is spawned.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/toolkit/pooling/PooledObjectListener.h"
#include "game/toolkit/pooling/PoolsManager.h"

#include <vector>

namespace VARN::Toolkit::Pooling {

namespace TemplateSpawnerUtils {

// A copy of `tpl` under `parent` at its origin with identity rotation and unit scale, active.
// Null when `tpl` is null or nothing could be built.
template <class T> T* SpawnTemplate(const ObjectTemplate* tpl, engine::GameObject* parent) {
    if (!tpl) {
        return nullptr;
    }
    engine::GameObject* go = PoolsManager::InstantiateTemplate<engine::GameObject>(
        *tpl, parent, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), false);
    if (!go) {
        return nullptr;
    }
    go->transform().SetLocalPosition(glm::vec3(0.0f));
    go->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    go->transform().SetLocalScale(glm::vec3(1.0f));
    go->SetActive(true);
    return detail::As<T>(go);
}

// Releases `instance` when it is a direct child of `parent`, then every direct child of
// `parent` (from a snapshot: releasing moves pooled children away).
void Clean(engine::GameObject* parent, engine::GameObject* instance);

} // namespace TemplateSpawnerUtils

namespace detail {
template <class T> engine::GameObject* OwnerOf(T* t) {
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return t;
    } else {
        return t ? &t->gameObject() : nullptr;
    }
}
} // namespace detail

// Marker base so spawners of every T can be found in a hierarchy.
class TemplateSpawnerBase : public engine::Component, public PooledObjectListener {
public:
    virtual void Spawn() = 0;
    virtual void Clean() = 0;
    // Spawns `root`'s spawner, then runs RecursiveSpawn on every spawner's object below it.
    static void RecursiveSpawn(engine::GameObject* root);
};

template <class T> class GenericTemplateSpawner : public TemplateSpawnerBase {
public:
    explicit GenericTemplateSpawner(const ObjectTemplate* tpl = nullptr, bool spawnAtCreation = true)
        : templateRef(tpl ? tpl->handle() : engine::Handle<ObjectTemplate>{}),
          spawnAtCreation(spawnAtCreation) {}

    engine::Handle<ObjectTemplate> templateRef;
    bool spawnAtCreation = true;
    // Kept for authored data; there is no authoring tool at run time.
    bool spawnAtCreationInEditor = true;

    T* instance() const { return instance_.Get(); }

    void Awake() override {
        if (spawnAtCreation) {
            Spawn();
        }
    }
    // Replaces the current child with a fresh copy of the template (nothing when unset or gone).
    void Spawn() override {
        const ObjectTemplate* tpl = templateRef.Get();
        if (!tpl) {
            return;
        }
        Clean();
        T* spawned = TemplateSpawnerUtils::SpawnTemplate<T>(tpl, &gameObject());
        instance_ = engine::Handle<T>::From(spawned);
        OnSpawned();
    }
    void Clean() override {
        TemplateSpawnerUtils::Clean(&gameObject(), detail::OwnerOf(instance_.Get()));
        instance_.Reset();
    }
    virtual void OnSpawned() {}

    void OnReset() override { Spawn(); }
    void OnRelease() override { Clean(); }

private:
    engine::Handle<T> instance_;
};

using TemplateSpawner = GenericTemplateSpawner<engine::GameObject>;

} // namespace VARN::Toolkit::Pooling
