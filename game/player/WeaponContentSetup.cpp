/*
 * Connects loaded weapon content to the scene's two template readers and sets the layer collisions
 * its projectiles need. Both readers receive a pointer to the content's own library. Repeating the
 * call with the same content adds nothing new.
 */
#include "game/player/WeaponContentSetup.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/items/ItemObjects.h"
#include "game/player/PlayerLayers.h"
#include "game/player/projectiles/CombatLayers.h"
#include "game/player/projectiles/CombatTemplates.h"
#include "game/player/weapons/CombatContent.h"

#include <algorithm>

namespace horde {

CombatTemplates* UseWeaponContent(engine::Scene& scene, engine::GameObject* parent,
                                  const CombatContent& content) {
    if (!content.loaded) {
        return nullptr;
    }
    const engine::data::TemplateLibrary* library = &content.library();
    CombatTemplates* templates = CombatTemplates::Instance();
    if (templates != nullptr) {
        // An existing CombatTemplates is pointed at the new library and stays where it is in the
        // scene; the parent matters only when one is created.
        templates->SetLibrary(library);
    } else {
        templates = scene.CreateObject("CombatTemplates", parent)->AddComponent<CombatTemplates>(library);
    }
    // Bullets and grenades leave through the player who fires or throws them, and bullets pass
    // the zombies' movement capsules to the hit zones inside, which their sweeps find.
    auto& physics = engine::PhysicsWorld::Get(scene);
    physics.SetLayerCollision(kProjectileLayer, kPlayerLayer, false);
    physics.SetLayerCollision(kProjectileLayer, kZombieCapsuleLayer, false);

    auto* source = scene.GetSystem<ItemTemplateSource>();
    if (source == nullptr) {
        source = scene.AddSystem<ItemTemplateSource>();
    }
    // The search keeps a library from being listed twice when this runs again. Libraries added
    // earlier stay in the list.
    if (std::find(source->moreLibraries.begin(), source->moreLibraries.end(), library) ==
        source->moreLibraries.end()) {
        source->moreLibraries.push_back(library);
    }
    return templates;
}

} // namespace horde
