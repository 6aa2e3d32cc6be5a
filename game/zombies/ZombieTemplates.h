#pragma once
// The zombie templates of the content, by name: each builds one zombie object tree (with its
// Zombie component) under a parent.
//
//   templates->Register("Walker", builder);      // a second registration of a name replaces it
//   GameObject* z = templates->Instantiate(scene, "Walker", parent);  // null (and an error) when unknown
#include "game/toolkit/UniqueInstance.h"

#include <functional>
#include <map>
#include <string>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace horde {

class ZombieTemplates : public VARN::Toolkit::UniqueInstance<ZombieTemplates> {
public:
    using Builder = std::function<engine::GameObject*(engine::Scene&, engine::GameObject* parent)>;

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const;
    const Builder* Find(const std::string& name) const;
    // Builds the named template under `parent`; logs "Unknown zombie template <name>" and
    // returns null when the name is not registered.
    engine::GameObject* Instantiate(engine::Scene& scene, const std::string& name,
                                    engine::GameObject* parent) const;

private:
    std::map<std::string, Builder, std::less<>> builders_;
};

} // namespace horde
