#pragma once
// A recipe for scene objects: a name, whether its copies are pooled, and a factory that builds
// one copy.
//
//   ObjectTemplate bullet("Bullet", [](engine::Scene& scene, engine::GameObject* parent) {
//       auto* go = scene.CreateObject("Bullet", parent);
//       go->AddComponent<PooledObject>();
//       go->AddComponent<Bullet>();
//       return go;
//   });
//   auto* b = PoolsManager::InstantiateTemplate<Bullet>(bullet, muzzle);
//
// The factory must build its object under the parent it is given: the pools hand it an inactive
// staging node, so the copy's Awake runs there and its OnEnable only once it is placed. Code-built
// objects and authored templates both fit behind the factory.
//
// A template is an engine::Object: its handle index is its identity, which is also the id of its
// pool. Templates are owned by their caller; pools and spawners hold only a handle, so a template
// that is gone is refused rather than used after it was freed. An authored template plugs in as
//   ObjectTemplate zombie("Zombie", [&lib](engine::Scene& s, engine::GameObject* parent) {
//       return lib.Instantiate("zombie", s, parent);
//   });
#include "engine/scene/Handle.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace VARN::Toolkit::Pooling {

class ObjectTemplate : public engine::Object {
public:
    using Factory = std::function<engine::GameObject*(engine::Scene& scene, engine::GameObject* parent)>;

    // `pooled`: copies go through the pools (the pool adds a PooledObject when the factory did
    // not). An unpooled template is simply built and destroyed.
    ObjectTemplate(std::string name, Factory factory, bool pooled = true);

    const std::string& name() const { return name_; }
    bool pooled() const { return pooled_; }
    bool HasFactory() const { return static_cast<bool>(factory_); }

    // Builds one copy under `parent`. Returns null (with a logged error) when there is no factory
    // or the factory built nothing.
    engine::GameObject* Build(engine::Scene& scene, engine::GameObject* parent) const;

    engine::Handle<ObjectTemplate> handle() const { return engine::Handle<ObjectTemplate>::From(this); }

private:
    std::string name_;
    Factory factory_;
    bool pooled_ = true;
};

} // namespace VARN::Toolkit::Pooling
