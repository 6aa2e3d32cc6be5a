#pragma once
// A simple player for the simulator and input scripts: it turns towards the torso of the nearest
// live zombie (dragging a look finger on the right half of the screen, as a thumb would) and walks
// away from it while it is close (the backward key). Shooting stays the game's own: the crosshair
// fires by itself.
//
//   Bot bot;
//   bot.Think(scene, player, collector);   // before each frame, feeding the frame's input
#include "engine/input/InputCollector.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace horde {

class Player;

class Bot {
public:
    // Within this distance (metres) the bot backs off.
    float fleeDistance = 6.0f;
    // Largest drag per frame, in pixels.
    float maxDragPixels = 40.0f;
    // The finger its look drag uses, and where it lands (a fraction of the screen).
    int lookFinger = 1;
    glm::vec2 lookStart{0.75f, 0.5f};

    void Think(engine::Scene& scene, Player* player, engine::input::InputCollector& input);
    // Drags the look finger (at most maxDragPixels this frame) to turn the crosshair towards a
    // world point; also how a test aims at something through the player's own input.
    void LookAt(engine::Scene& scene, const Player& player, const glm::vec3& point,
                engine::input::InputCollector& input);
    // Lets go of its finger and key (the bot is switched off).
    void Release(engine::input::InputCollector& input);

    // The nearest live zombie to `from`, or null.
    engine::GameObject* NearestZombie(engine::Scene& scene, const glm::vec3& from);

private:
    bool lookDown_ = false;
    glm::vec2 lookPos_{0.0f};
    bool backing_ = false;
};

} // namespace horde
