/*
 * Turns a template name into a posed scene object, trying a given template, the libraries, a
 * code-made object and finally an empty one. The scene's ItemTemplateSource supplies the libraries
 * and the builder, and remembers which missing names were logged. A second lookup reads a pickup's
 * authored fields without building the pickup.
 */
#include "game/items/ItemObjects.h"

#include "engine/data/Template.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace horde {

engine::GameObject* InstantiateItemObject(engine::Scene& scene, const std::string& name,
                                          engine::GameObject* parent, const glm::vec3& worldPosition,
                                          const glm::quat& worldRotation,
                                          const engine::data::Template* preferred) {
    auto* source = scene.GetSystem<ItemTemplateSource>();
    const engine::data::TemplateLibrary* library = source ? source->library : nullptr;
    const engine::data::Template* t = preferred;
    if (t == nullptr && library != nullptr && !name.empty()) {
        t = library->Find(name);
    }
    if (t == nullptr && source != nullptr && !name.empty()) {
        for (const engine::data::TemplateLibrary* more : source->moreLibraries) {
            if (more != nullptr && (t = more->Find(name)) != nullptr) {
                // Instantiate is called on this pointer further down, so it must switch to the
                // library that holds the template.
                library = more;
                break;
            }
        }
    }
    if (t != nullptr && library != nullptr) {
        // Local pose under the parent, so the objects wake where they belong.
        glm::vec3 localPos = worldPosition;
        glm::quat localRot = worldRotation;
        if (parent != nullptr) {
            localPos = parent->transform().InverseTransformPoint(worldPosition);
            // Taking out the parent's turn leaves the local one: a parent at 30 degrees and a
            // target at 90 about the same axis give 60.
            localRot = glm::inverse(parent->transform().rotation()) * worldRotation;
        }
        if (engine::GameObject* go = library->Instantiate(*t, scene, parent, localPos, localRot)) {
            return go;
        }
    }
    // Tried only when no template was found; one that fails to instantiate leads straight to the
    // empty object. The builder gets no pose, so it is set afterwards.
    if (t == nullptr && source != nullptr && source->codeBuilt && !name.empty()) {
        if (engine::GameObject* go = source->codeBuilt(scene, name, parent)) {
            go->transform().SetPositionAndRotation(worldPosition, worldRotation);
            return go;
        }
    }
    // The insert stands last, so a name is recorded only when it is about to be logged.
    if (t == nullptr && !name.empty() && source != nullptr && source->warned.insert(name).second) {
        engine::Log::Warning("Item template \"" + name + "\" not found; an empty object stands in.");
    }
    engine::GameObject* go = scene.CreateObject(name.empty() ? "Item" : name, parent);
    go->transform().SetPositionAndRotation(worldPosition, worldRotation);
    return go;
}

} // namespace horde

namespace horde {

// Searches the main library only, not moreLibraries, and just the root object's components. The
// first LootObject with a string itemTemplate wins; one without it is passed over.
std::string PickupItemTemplate(engine::Scene& scene, const std::string& pickupTemplate) {
    auto* source = scene.GetSystem<ItemTemplateSource>();
    if (source == nullptr || source->library == nullptr || pickupTemplate.empty()) {
        return {};
    }
    const engine::data::Template* t = source->library->Find(pickupTemplate);
    if (t == nullptr) {
        return {};
    }
    for (const auto& c : t->root().components) {
        if (c.type == "LootObject" && c.fields.is_object()) {
            auto it = c.fields.find("itemTemplate");
            if (it != c.fields.end() && it->is_string()) {
                return it->get<std::string>();
            }
        }
    }
    return {};
}

} // namespace horde
