/*
 * Gathers the player's shared services on one new object under the parent; the returned flag
 * reports the animator assets alone.
 */
#include "game/player/PlayerServices.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreController.h"
#include "game/player/DefaultWeapons.h"
#include "game/player/InputController.h"
#include "game/player/PlayerArmsController.h"
#include "game/toolkit/pooling/PoolsManager.h"

namespace horde {

bool AddPlayerServices(engine::Scene& scene, engine::GameObject* parent, CoreController& core,
                       const std::string& contentDir, engine::data::LoadErrors& errors) {
    engine::GameObject* services = scene.CreateObject("PlayerServices", parent);
    const bool loaded = services->AddComponent<PlayerAssets>()->Load(contentDir, errors);
    // A pools manager that is already registered as the instance is reused, so a scene that set up
    // its own pools gets no second one here.
    if (!VARN::Toolkit::Pooling::PoolsManager::HasInstance()) {
        services->AddComponent<VARN::Toolkit::Pooling::PoolsManager>();
    }
    services->AddComponent<DefaultWeapons>();
    services->AddComponent<InputController>()->core = core.handle<CoreController>();
    return loaded;
}

} // namespace horde
