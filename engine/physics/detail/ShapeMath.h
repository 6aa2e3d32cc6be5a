#pragma once
// Exact shape geometry shared by queries, bounds and closest points (no Bullet here).
#include "engine/physics/Collider.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::detail {

// A collider's shape in world units: sizes already scaled, offset in the object's rotated frame.
struct ShapeGeometry {
    ColliderShape shape = ColliderShape::Box;
    glm::vec3 offset{0.0f};      // shape centre from the object's origin, object axes, scaled
    glm::vec3 halfExtents{0.5f}; // box
    float radius = 0.5f;         // sphere, capsule
    float halfHeight = 0.0f;     // capsule: half the length of the segment between the cap centres
    int axis = 1;                // capsule
    glm::vec3 scale{1.0f};       // mesh
};

// Fills `out`; false (and `why` set) for a shape that must stay out of the world.
bool ComputeGeometry(const Collider& c, ShapeGeometry& out, const char*& why);

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Ray tests: `dir` is unit length; a hit needs 0 <= t <= tMax; a ray starting inside misses.
bool RaySphere(const glm::vec3& o, const glm::vec3& dir, const glm::vec3& c, float r, float tMax, float& t,
               glm::vec3& n);
bool RayCapsule(const glm::vec3& o, const glm::vec3& dir, const glm::vec3& a, const glm::vec3& b, float r,
                float tMax, float& t, glm::vec3& n);
bool RayBox(const glm::vec3& o, const glm::vec3& dir, const Pose& box, const glm::vec3& half, float tMax,
            float& t, glm::vec3& n);

glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);
glm::vec3 ClosestOnBox(const glm::vec3& p, const Pose& box, const glm::vec3& half);

// Cap centres of a capsule at `pose` (shape centre).
void CapsuleSegment(const Pose& pose, int axis, float halfHeight, glm::vec3& a, glm::vec3& b);

bool Finite(const glm::vec3& v);
bool Finite(const glm::quat& q);

} // namespace engine::detail
