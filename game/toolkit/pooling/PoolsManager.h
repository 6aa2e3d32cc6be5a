#pragma once
// The scene's object pools: the one entry point for creating copies of templates and for
// removing them again.
//
//   auto* bullet = PoolsManager::InstantiateTemplate<Bullet>(bulletTemplate, parent, pos, rot);
//   PoolsManager::ReleaseObject(&bullet->gameObject());
//
// A pooled template's released copies are deactivated and parked under `poolsContainer`; later
// requests reuse the one parked longest instead of building a new one. Unpooled templates are
// built and destroyed. The static calls find the single manager themselves (UniqueInstance);
// with no manager, pooled templates fall back to plain copies after a warning.
//
// Bad input never crashes and never corrupts a pool:
//   - releasing a parked object warns "Releasing a non used object" and does nothing;
//   - releasing an object whose pool this manager does not know warns "Releasing used object
//     but no pool found" and does nothing;
//   - releasing an object its pool did not hand out warns and does nothing;
//   - null templates, objects or parents are refused with a logged error (null parent = root);
//   - a template that is gone (its handle null) is refused with an error.
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/sequence/Task.h"
#include "game/toolkit/UniqueInstance.h"
#include "game/toolkit/pooling/ObjectTemplate.h"
#include "game/toolkit/pooling/Pool.h"
#include "game/toolkit/pooling/PooledObject.h"
#include "game/toolkit/pooling/PreloadTemplate.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace VARN::Toolkit::Pooling {

namespace detail {
// The T a caller asked for on a built object: the object itself, or its first component T.
template <class T> T* As(engine::GameObject* go) {
    if (!go) {
        return nullptr;
    }
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return go;
    } else {
        return go->GetComponent<T>();
    }
}
} // namespace detail

class PoolsManager : public UniqueInstance<PoolsManager> {
public:
    // `poolsContainer`: where free instances are parked; when null the manager makes an inactive
    // child "PoolsContainer". A given container is deactivated (parked copies are inactive
    // anyway, and building under an inactive node keeps OnEnable for the copy's final place).
    explicit PoolsManager(std::vector<PreloadTemplate> preloadTemplates = {},
                          engine::GameObject* poolsContainer = nullptr);

    // ---- Static entry points -------------------------------------------------------------

    // Builds or reuses a copy of `tpl` under `parent` (null = a root) at the given local pose,
    // active or not per `startActive`, and returns its T (the GameObject itself when T is
    // engine::GameObject). Null when nothing could be built. The first form takes the scene from
    // `parent` or from the manager; with neither it logs an error and returns null.
    template <class T>
    static T* InstantiateTemplate(const ObjectTemplate& tpl, engine::GameObject* parent,
                                  const glm::vec3& localPosition = glm::vec3(0.0f),
                                  const glm::quat& localRotation = glm::quat(1, 0, 0, 0),
                                  bool startActive = true) {
        engine::Scene* scene = parent ? &parent->scene() : (HasInstance() ? &Instance()->scene() : nullptr);
        if (!scene) {
            engine::Log::Error("InstantiateTemplate: no scene to build " + tpl.name() + " in");
            return nullptr;
        }
        return InstantiateTemplate<T>(*scene, tpl, parent, localPosition, localRotation, startActive);
    }
    template <class T>
    static T* InstantiateTemplate(engine::Scene& scene, const ObjectTemplate& tpl, engine::GameObject* parent,
                                  const glm::vec3& localPosition = glm::vec3(0.0f),
                                  const glm::quat& localRotation = glm::quat(1, 0, 0, 0),
                                  bool startActive = true) {
        return detail::As<T>(
            InstantiateObject(scene, tpl, parent, localPosition, localRotation, startActive));
    }
    // The untyped form of InstantiateTemplate: the built or reused object, or null.
    static engine::GameObject* InstantiateObject(engine::Scene& scene, const ObjectTemplate& tpl,
                                                 engine::GameObject* parent, const glm::vec3& localPosition,
                                                 const glm::quat& localRotation, bool startActive);

    // Gives `object` back to its pool, or destroys it when it is not pooled (or no manager
    // exists). Null is ignored.
    static void ReleaseObject(engine::GameObject* object);
    static void ReleasePooledObject(PooledObject* pooledObject);
    // Releases every handed-out pooled object below `parent` (inactive ones included; `parent`
    // itself is kept, so a pooled list can empty its own items).
    static void ReleaseAllPooledChildren(engine::GameObject* parent);
    // A sequence for the caller to run: waits `delay` seconds of game time, then releases
    // `object` (nothing when it was destroyed meanwhile).
    static engine::Task DelayReleaseObject(engine::Handle<engine::GameObject> object, float delay);

    // ---- Instance operations -------------------------------------------------------------

    // Takes the oldest parked copy or builds one, places it and calls Use(). Null when `tpl`
    // cannot build.
    PooledObject* GetObjectFromTemplate(const ObjectTemplate& tpl, engine::GameObject* parent,
                                        const glm::vec3& localPosition, const glm::quat& localRotation,
                                        bool startActive);
    // The pool of `tpl`, created on first request.
    Pool& GetPoolFromTemplate(const ObjectTemplate& tpl);
    // The pool with that id, or null.
    Pool* GetPoolId(int id);
    static int GetTemplatePoolId(const ObjectTemplate& tpl);
    // Builds `count` parked copies (negative counts are treated as 0, with a warning).
    void GrowPool(Pool& pool, const ObjectTemplate& tpl, int count);
    // Builds one new copy for `pool` under `parent`, named template name + "_" + count, and
    // counts it as used. Null when the template built nothing.
    PooledObject* InstantiateObjectForPool(Pool& pool, const ObjectTemplate& tpl, engine::GameObject* parent,
                                           bool startActive);
    // Parks a handed-out copy: deactivated, moved under the container, Release() called. A copy
    // whose object is already destroyed is only forgotten.
    void ReleaseObject(PooledObject& pooledObject);
    // Destroys every instance of every pool; the pools stay registered with counts at 0.
    void Clear();
    // Replaces the preload list by one entry per pool with its current instance count.
    void SaveCurrentToPreloading();

    engine::GameObject* poolsContainer() const { return container_.Get(); }
    const std::vector<PreloadTemplate>& preloadTemplates() const { return preloadTemplates_; }
    size_t PoolCount() const { return pools_.size(); }

    void OnDestroy() override;

protected:
    void OnInstanceCreated() override;

private:
    friend class PooledObject;
    void Forget(PooledObject& object);
    engine::GameObject* EnsureContainer();
    static void Place(engine::GameObject& go, engine::GameObject* parent, const glm::vec3& localPosition,
                      const glm::quat& localRotation, bool startActive);

    std::vector<PreloadTemplate> preloadTemplates_;
    engine::Handle<engine::GameObject> container_;
    std::unordered_map<int, std::unique_ptr<Pool>> pools_;
    bool clearing_ = false;
};

} // namespace VARN::Toolkit::Pooling
