/*
 * Caches one object template per skin name for a scene. The first request for a name stores a
 * factory that tries `builder` and otherwise creates a plain object; later requests return the
 * same template.
 */
#include "game/meta/skins/CharacterSkinTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/meta/CharacterSkin.h"

namespace horde {

CharacterSkinTemplates& CharacterSkinTemplates::Of(engine::Scene& scene) {
    if (auto* existing = scene.GetSystem<CharacterSkinTemplates>()) {
        return *existing;
    }
    return *scene.AddSystem<CharacterSkinTemplates>();
}

const VARN::Toolkit::Pooling::ObjectTemplate& CharacterSkinTemplates::For(const std::string& name) {
    auto it = made_.find(name);
    if (it != made_.end()) {
        return *it->second;
    }
    // The factory captures this system and reads `builder` at each run, so it must not be run
    // after the system is destroyed.
    auto made = std::make_unique<VARN::Toolkit::Pooling::ObjectTemplate>(
        name, [this, name](engine::Scene& scene, engine::GameObject* parent) {
            engine::GameObject* go = builder ? builder(scene, name, parent) : nullptr;
            if (go == nullptr) {
                go = scene.CreateObject(name, parent);
            }
            if (go->GetComponent<CharacterSkin>() == nullptr) {
                go->AddComponent<CharacterSkin>();
            }
            return go;
        });
    // Moving the unique_ptr leaves the template in place, so this reference stays valid as the map
    // grows.
    const auto& ref = *made;
    made_.emplace(name, std::move(made));
    return ref;
}

} // namespace horde
