#pragma once
// What a query reports for each collider it touches.
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Transform;
class Rigidbody;

// Whether a query sees trigger colliders; UseGlobal follows PhysicsWorld::queriesHitTriggers().
enum class QueryTriggers : uint8_t { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr; // valid until the end of the frame (destruction is deferred)
    Handle<GameObject> object;    // the collider's object, for keeping past the frame
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f; // along the ray (for sphere casts: how far the sphere travelled)

    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

} // namespace engine
