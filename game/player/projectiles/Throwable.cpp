/*
 * Keeps a carried object out of the simulation, then launches it. Awake makes the body kinematic;
 * Throw detaches the object, makes the body dynamic again and adds the velocity from
 * LaunchVelocity.
 */
#include "game/player/projectiles/Throwable.h"

#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace horde {

void Throwable::Awake() {
    if (auto* rb = gameObject().GetComponent<engine::Rigidbody>()) {
        rb->SetKinematic(true);
        rb->SetDetectCollisions(false);
    }
}

glm::vec3 Throwable::LaunchVelocity(const glm::vec3& direction) const {
    float len = glm::length(direction);
    // A zero, tiny or non-finite direction becomes the zero vector, since dividing by its length
    // would give unusable values.
    glm::vec3 d = (len >= 0.00001f && std::isfinite(len)) ? direction / len : glm::vec3(0.0f);
    // For direction (0, 0, 1) the axis is (1, 0, 0), and -30 degrees at force 10 gives about (0,
    // 5, 8.7).
    glm::vec3 axis = glm::cross(glm::vec3(0, 1, 0), d);
    // Straight up or down has no cross product to normalize, so the x axis stands in.
    if (glm::dot(axis, axis) < 1e-10f) {
        axis = glm::vec3(1, 0, 0);
    } else {
        axis = glm::normalize(axis);
    }
    glm::vec3 v = glm::angleAxis(glm::radians(pitchAngle), axis) * d;
    return v * throwForce;
}

void Throwable::Throw(const glm::vec3& direction) {
    gameObject().SetParent(nullptr, true);
    thrown_ = true;
    auto* rb = gameObject().GetComponent<engine::Rigidbody>();
    if (!rb) {
        engine::Log::Warning("Throwable " + gameObject().name() + " has no rigid body; it cannot fly");
        return;
    }
    // Must come before AddForce, because forces do not move a kinematic body.
    rb->SetKinematic(false);
    rb->SetDetectCollisions(true);
    rb->AddForce(LaunchVelocity(direction), engine::ForceMode::VelocityChange);
}

} // namespace horde
