#include "game/zombies/ZombieTemplates.h"

#include "engine/log/Log.h"

namespace horde {

void ZombieTemplates::Register(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

bool ZombieTemplates::Has(const std::string& name) const {
    return builders_.count(name) != 0;
}

const ZombieTemplates::Builder* ZombieTemplates::Find(const std::string& name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
}

engine::GameObject* ZombieTemplates::Instantiate(engine::Scene& scene, const std::string& name,
                                                 engine::GameObject* parent) const {
    const Builder* b = Find(name);
    if (b == nullptr || !*b) {
        engine::Log::Error("Unknown zombie template " + name);
        return nullptr;
    }
    return (*b)(scene, parent);
}

} // namespace horde
