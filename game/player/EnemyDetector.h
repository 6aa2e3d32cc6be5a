#pragma once
// The crosshair's enemy finder: one ray from the main camera (or, without one, the player's
// head) along its forward direction, as long as the equipped weapon's range, against `mask`.
// The first collider hit counts when a team handler on it or a parent is on one of
// `teamsToDetect`.
//
//   engine::Transform* hit = nullptr;
//   if (detector->Detect(hit)) { ... }   // hit: the collider's own transform
//
// Without an equipped weapon nothing is cast, reported or raised; otherwise each call raises
// onEnemyDetected(hit) or onEnemyLost.
#include "engine/event/Event.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Scene;
class Transform;
} // namespace engine

namespace horde {

class Player;

class EnemyDetector : public engine::Component {
public:
    engine::LayerMask mask = engine::kDefaultRaycastLayers;
    std::vector<int> teamsToDetect{1};

    engine::Event<engine::Transform*> onEnemyDetected;
    engine::Event<> onEnemyLost;

    bool Detect(engine::Transform*& detected);

    void Awake() override;

    template <class V> friend void visit(EnemyDetector& d, V& v) {
        v("mask", d.mask);
        v("teamsToDetect", d.teamsToDetect);
    }

private:
    engine::Handle<Player> player_;
};

// The crosshair ray's origin and direction: the main camera's, else the player's head's, else
// `fallback`'s.
struct CrosshairRay {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};
CrosshairRay FindCrosshairRay(engine::Scene& scene, const Player* player, const engine::Transform& fallback);

} // namespace horde
