/*
 * Maps type names to a factory and a field loader, so a component can be created by name first and
 * have its fields read in a separate step.
 */
#include "engine/data/ComponentRegistry.h"

#include "engine/log/Log.h"

namespace engine::data {

void ComponentRegistry::Add(std::string name, Factory factory, Loader loader) {
    if (types_.count(name) > 0) {
        Log::Warning("ComponentRegistry: \"" + name + "\" registered again; the new type replaces it");
    }
    // Replaces both functions of an existing entry together, so a factory is never paired with
    // another type's loader.
    types_.insert_or_assign(std::move(name), Entry{std::move(factory), std::move(loader)});
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.factory();
}

void ComponentRegistry::Load(std::string_view name, Component& component, Reader& reader) const {
    auto it = types_.find(name);
    if (it != types_.end()) {
        it->second.loader(component, reader);
    }
}

} // namespace engine::data
