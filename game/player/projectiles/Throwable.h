#pragma once
// An object held in the hand and thrown: kinematic and without collisions while carried, then a
// dynamic body launched along the given direction tilted `pitchAngle` degrees (negative = up).
//
//   auto* t = player->SpawnThrowable(grenadeTemplate);   // parented to the hand socket
//   t->Throw(player->transform().forward());             // 10 m/s, 30 degrees up by default
//
// A zero direction throws with no speed. Needs a Rigidbody on its object; without one it only
// detaches, with a warning.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace horde {

class Throwable : public engine::Component {
public:
    float throwForce = 10.0f;  // m/s
    float pitchAngle = -30.0f; // degrees about the axis (up x direction)

    virtual void Throw(const glm::vec3& direction);
    // The launch velocity for `direction` (what Throw adds).
    glm::vec3 LaunchVelocity(const glm::vec3& direction) const;
    bool thrown() const { return thrown_; }

    void Awake() override;

private:
    bool thrown_ = false;
};
template <class V> void visit(Throwable& t, V& v) {
    v("throwForce", t.throwForce);
    v("pitchAngle", t.pitchAngle);
}

} // namespace horde
