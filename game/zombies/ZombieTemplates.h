#pragma once
// The zombie templates of the content, by name. Each is a pooled object template whose factory
// builds one zombie object tree (with its Zombie component) under a parent.
//
//   templates->Register("Walker", factory);      // a second registration of a name replaces it
//   GameObject* z = templates->Instantiate(scene, "Walker", parent);
//
// Instantiate takes a copy from the object pools when a pool manager exists (released zombies
// are reused), else builds a new one. An unknown name logs "Unknown zombie template <name>"
// and returns null.
#include "game/toolkit/UniqueInstance.h"
#include "game/toolkit/pooling/ObjectTemplate.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace horde {

class ZombieTemplates : public VARN::Toolkit::UniqueInstance<ZombieTemplates> {
public:
    using Factory = VARN::Toolkit::Pooling::ObjectTemplate::Factory;

    void Register(const std::string& name, Factory factory);
    bool Has(const std::string& name) const;
    // Every registered name, in sorted order.
    std::vector<std::string> Names() const;
    const VARN::Toolkit::Pooling::ObjectTemplate* Find(const std::string& name) const;
    engine::GameObject* Instantiate(engine::Scene& scene, const std::string& name,
                                    engine::GameObject* parent) const;

private:
    std::map<std::string, std::unique_ptr<VARN::Toolkit::Pooling::ObjectTemplate>, std::less<>> templates_;
};

} // namespace horde
