#pragma once
// Swings a chest's lid open when the chest opens: the lid turns up about its hinge (its
// object's origin, the back edge) to `openAngle` degrees with a little overshoot. With an
// animator on the chest the opening follows its "Open..." states ("Opened": open, others:
// shut); without one it takes `openTime` seconds of real time from the chest's opening (the
// loot comes in bullet time). The animator plays no pose of its own, so this is the lid's clip.
//
//   {"type": "ChestLid", "fields": {"lid": "Lid", "openAngle": 110}}
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine::anim {
class Animator;
}

namespace horde {

class Chest;

class ChestLid : public engine::Component {
public:
    engine::data::ObjectRef lid;
    float openAngle = 110.0f;
    float openTime = 0.5f;

    // The lid's angle after the last update, in degrees (0: shut).
    float angle() const { return angle_; }

    void Awake() override;
    void LateUpdate() override;

private:
    float Opening(float dt);
    engine::Handle<engine::anim::Animator> anim_;
    engine::Handle<Chest> chest_;
    float angle_ = 0.0f;
    float openFor_ = 0.0f;
};

template <class V> void visit(ChestLid& r, V& v) {
    v("lid", r.lid);
    v("openAngle", r.openAngle);
    v("openTime", r.openTime);
}

} // namespace horde
