#pragma once
// Finds the zombies behind the camera and hands their grouped directions to the arrow
// display, every frame.
//
//   auto* ind = player->AddComponent<ZombieIndicatorManager>();
//   ind->zombieLayer = LayerBit(zombieLayer);
//   ind->onZombiesDetected.Subscribe([&](const auto& groups, float radius) { ui->UpdateArrows(groups,
//   radius); });
//
// Each collider of `zombieLayer` within `detectionRadius` counts (a zombie may give several);
// only those behind the main camera (negative dot with its forward) are kept, as horizontal
// directions in the camera's frame (x right, y forward). Directions closer than
// `groupingAngle` degrees merge (ZombieIndicatorGroups.h). The notification is raised every
// frame, with an empty list when nothing is behind. Without a main camera the camera frame is
// the detector's own.
#include "engine/event/Event.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "game/zombies/ZombieIndicatorGroups.h"

#include <vector>

namespace engine {
class Collider;
class Transform;
} // namespace engine

namespace horde {

class ZombieIndicatorManager : public engine::Component {
public:
    float detectionRadius = 30.0f;
    float groupingAngle = 15.0f;
    engine::LayerMask zombieLayer = engine::kNoLayers;

    // (groups, detectionRadius); the list is valid during the call only.
    engine::Event<const std::vector<ZombieDirection>&, float> onZombiesDetected;

    // Runs one detection now (what Update does).
    void Detect();
    const std::vector<ZombieDirection>& lastGroups() const { return groups_; }

    void Update() override { Detect(); }

private:
    const engine::Transform& CameraFrame() const;

    std::vector<engine::Collider*> colliders_;
    std::vector<ZombieDirection> entries_;
    std::vector<ZombieDirection> groups_;
};

} // namespace horde
