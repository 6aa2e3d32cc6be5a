#pragma once
// What a game scene needs for its player, in one call: the arms and body animator assets, the
// object pools (unless the scene has them), the built-in weapons and the screen-touch router
// feeding the core controller's current receiver. Call it before the first warm-up, so the
// player is created with them.
//
//   engine::data::LoadErrors errors;
//   if (!horde::AddPlayerServices(scene, game.root, *game.core, contentDir, errors)) { ... }
#include "engine/data/Record.h"

#include <string>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace horde {

class CoreController;

// False, with the problems in `errors`, when the animator assets could not be loaded (the rest
// is still set up, and players then get rigs without controllers).
bool AddPlayerServices(engine::Scene& scene, engine::GameObject* parent, CoreController& core,
                       const std::string& contentDir, engine::data::LoadErrors& errors);

} // namespace horde
