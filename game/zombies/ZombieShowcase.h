#pragma once
// Zombies placed in front of a viewer to be looked at (the debug panel's showcase, screenshots):
// a still one that faces the viewer and never attacks, or a group that walks in as in a wave.
//
//   ShowcaseZombie(*registry, "Brute", camera, {-0.6f, 3.0f});  // 0.6 m left, 3 m ahead (times
//                                                               // its scale when above 1,
//                                                               // 1.7 for one that crawls)
//   ShowcaseCrowd(*registry, "Runner", camera, player, 10);     // ten from 10-18 m ahead
//
// Positions are on the ground plane of the viewer's feet (the viewer's height less `eyeHeight`).
// Null or 0 when the registry cannot spawn that template.
#include <glm/glm.hpp>
#include <string>

namespace engine {
class GameObject;
}

namespace horde {

class Zombie;
class ZombiesController;

Zombie* ShowcaseZombie(ZombiesController& registry, const std::string& zombieTemplate,
                       const engine::GameObject& viewer, glm::vec2 offset, float eyeHeight = 1.6f);
int ShowcaseCrowd(ZombiesController& registry, const std::string& zombieTemplate,
                  const engine::GameObject& viewer, engine::GameObject* target, int count,
                  float eyeHeight = 1.6f);

} // namespace horde
