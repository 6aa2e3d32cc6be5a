#include "game/zombies/ZombieTemplates.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/pooling/PoolsManager.h"

namespace horde {

using VARN::Toolkit::Pooling::ObjectTemplate;
using VARN::Toolkit::Pooling::PoolsManager;

void ZombieTemplates::Register(const std::string& name, Factory factory) {
    // Registering a name again destroys its old template, so pointers that Find gave for that name
    // are no longer valid.
    templates_[name] = std::make_unique<ObjectTemplate>(name, std::move(factory), true);
}

std::vector<std::string> ZombieTemplates::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, t] : templates_) {
        out.push_back(name);
    }
    return out;
}

bool ZombieTemplates::Has(const std::string& name) const {
    return templates_.count(name) != 0;
}

const ObjectTemplate* ZombieTemplates::Find(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.get();
}

engine::GameObject* ZombieTemplates::Instantiate(engine::Scene& scene, const std::string& name,
                                                 engine::GameObject* parent) const {
    const ObjectTemplate* tpl = Find(name);
    if (tpl == nullptr) {
        // An unknown name is logged and gives null, which the caller must handle.
        engine::Log::Error("Unknown zombie template " + name);
        return nullptr;
    }
    if (PoolsManager::HasInstance()) {
        return PoolsManager::InstantiateObject(scene, *tpl, parent, glm::vec3(0.0f), glm::quat(1, 0, 0, 0),
                                               true);
    }
    return tpl->Build(scene, parent);
}

} // namespace horde
