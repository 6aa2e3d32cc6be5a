#pragma once
// Plain records of what a physics step found: contacts and trigger crossings.
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

// What a component's OnCollisionEnter receives: the other side of the contact.
struct Collision {
    Collider* collider = nullptr;   // the other collider
    Rigidbody* rigidbody = nullptr; // its body, null when static
    GameObject* gameObject = nullptr;
    glm::vec3 point{0.0f};            // a contact point, world space
    glm::vec3 normal{0.0f};           // from the other collider towards the receiver
    glm::vec3 relativeVelocity{0.0f}; // receiver's velocity minus the other's
    glm::vec3 impulse{0.0f};          // impulse applied to the receiver along the normal
};

enum class ContactEventType : uint8_t { TriggerEnter, TriggerExit, CollisionEnter };

// One event of the last fixed step, from `a`'s point of view (`b` sees the normal reversed).
struct ContactEvent {
    ContactEventType type = ContactEventType::TriggerEnter;
    Handle<Collider> a;
    Handle<Collider> b;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f}; // from b towards a
    glm::vec3 relativeVelocity{0.0f};
    glm::vec3 impulse{0.0f};
};

} // namespace engine
