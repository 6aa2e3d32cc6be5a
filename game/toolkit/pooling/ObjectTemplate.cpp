/*
 * Runs a template's factory and checks the result, so that the caller gets either a built object
 * or null with a logged error.
 */
#include "game/toolkit/pooling/ObjectTemplate.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace VARN::Toolkit::Pooling {

ObjectTemplate::ObjectTemplate(std::string name, Factory factory, bool pooled)
    : name_(std::move(name)), factory_(std::move(factory)), pooled_(pooled) {}

engine::GameObject* ObjectTemplate::Build(engine::Scene& scene, engine::GameObject* parent) const {
    // Calling an empty std::function would throw, so this is tested first.
    if (!factory_) {
        engine::Log::Error("Template " + name_ + " has no factory; nothing built");
        return nullptr;
    }
    engine::GameObject* built = factory_(scene, parent);
    if (!built) {
        engine::Log::Error("Template " + name_ + " built nothing");
        return nullptr;
    }
    // With a null parent the object stays where the factory put it.
    if (parent && built->parent() != parent) {
        // Keep the staging contract even for a factory that placed its object elsewhere.
        built->SetParent(parent, false);
    }
    return built;
}

} // namespace VARN::Toolkit::Pooling
