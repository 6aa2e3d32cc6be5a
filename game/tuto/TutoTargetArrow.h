#pragma once
// The tutorial's target marker: a bright arrow hovering above the object the tutorial points at
// (TA_SHOW_TARGET), pointing down at it and bobbing so it catches the eye. Two crossed arrows, so
// it reads from every side.
//
//   engine::GameObject* marker = TutoTargetArrow::Build(scene, parent);   // inactive
//   marker->transform().SetPosition(pad.position()); marker->SetActive(true);
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace horde {

class TutoTargetArrow : public engine::Component {
public:
    engine::Handle<engine::GameObject> visual;
    float height = 2.6f;    // metres above the marker's object: the arrow's tail
    float bobHeight = 0.3f; // metres up and down
    float bobPeriod = 1.2f; // seconds of interface time

    static engine::GameObject* Build(engine::Scene& scene, engine::GameObject* parent);
    void Update() override;

private:
    float phase_ = 0.0f;
};

} // namespace horde
