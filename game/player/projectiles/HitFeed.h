#pragma once
// What each bullet did where, for the feedback that shows it (hit markers, damage numbers, blood
// on the walls): a scene-wide notification raised by a bullet right after its damage landed,
// before its own hit and dismember notifications.
//
//   HitFeed::Of(scene).onHit.Subscribe([](const HitReport& r) { ... r.point, r.damage ... });
#include "engine/event/Event.h"
#include "engine/scene/SceneSystem.h"
#include "game/zombies/ZombieBodyPartType.h"

#include <glm/glm.hpp>

namespace engine {
class Scene;
}

namespace horde {

struct HitReport {
    glm::vec3 point{0.0f};                                 // where the bullet struck
    glm::vec3 direction{0.0f, 0.0f, 1.0f};                 // its flight, normalised
    int damage = 0;                                        // the damage it dealt
    ZombieBodyPartType part = ZombieBodyPartType::UNKNOWN; // UNKNOWN: not a zombie's part
    bool zombie = false;                                   // it hit a zombie
    bool partDestroyed = false;                            // this hit ended the part's health
    bool killed = false;                                   // the zombie is dead after it
};

class HitFeed : public engine::SceneSystem {
public:
    // The scene's feed, added on first use.
    static HitFeed& Of(engine::Scene& scene);
    engine::Event<const HitReport&> onHit;
};

} // namespace horde
