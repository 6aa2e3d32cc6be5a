#pragma once
// How the ambiance lights the zombies so they read against its floor and fog: a brightness
// that scales their colours and an emission added to them (a dark night lifts both). The
// ambiance writes it when it changes; each zombie takes it when dressed at its spawn.
//
//   ZombieLighting::Of(scene).brightness = 1.8f;
#include "engine/scene/SceneSystem.h"

#include <glm/glm.hpp>

namespace engine {
class Scene;
}

namespace horde {

class ZombieLighting : public engine::SceneSystem {
public:
    // The scene's, added on first use (white and no emission).
    static ZombieLighting& Of(engine::Scene& scene);
    float brightness = 1.0f;
    glm::vec3 emission{0.0f};
    bool neutral() const { return brightness == 1.0f && emission == glm::vec3(0.0f); }
};

} // namespace horde
