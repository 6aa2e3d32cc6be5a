#pragma once
// Collider components: the shapes physics sees. A collider belongs to its object's layer.
//
//   auto* box = go->AddComponent<BoxCollider>(BoxColliderDef{.size = {2, 1, 2}});
//   box->SetTrigger(true);            // overlaps are reported, nothing is pushed
//   box->SetEnabled(false);           // leaves the physics world (so does deactivating the object)
//
// A collider on an object with a Rigidbody moves with that body; otherwise it is static and
// follows its transform when the transform moves. Shapes scale with the object's world scale.
// A shape with a zero, negative or non-finite size is kept out of the world, with one warning per
// collider, until it is fixed.
#include "engine/scene/Component.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Axis-aligned box in world space.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f}; // half sizes
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    bool Contains(const glm::vec3& p) const;
};

enum class ColliderShape : uint8_t { Box, Sphere, Capsule, Mesh };

class Collider : public Component {
public:
    ColliderShape shape() const { return shape_; }

    // Triggers report overlaps (OnTriggerEnter/Exit) and never push or block.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's local space.
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    // The enabled Rigidbody on the same object, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space bounds of the shape (from the current transform).
    Bounds bounds() const;
    // Closest point of the shape to `point` (the point itself when inside). Meshes answer with
    // their bounds.
    glm::vec3 ClosestPoint(const glm::vec3& point) const;
    // True while the collider takes part in physics (enabled, active, valid shape).
    bool inWorld() const { return inWorld_; }
    // Creation order among colliders, fixed at first registration (0 before); events are sorted
    // by it so runs repeat exactly.
    uint32_t physicsIdForOrder() const { return physicsId_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider(ColliderShape shape) : shape_(shape) {}
    // Tells the world the shape changed; it is rebuilt at once.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    ColliderShape shape_;
    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;
    bool registered_ = false;
    bool inWorld_ = false;
    bool warnedBadShape_ = false;
    uint32_t physicsId_ = 0; // stable order key, given by the world
};

struct BoxColliderDef {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f}; // full edge lengths
    bool isTrigger = false;
};
template <class V> void visit(BoxColliderDef& r, V& v) {
    v("center", r.center);
    v("size", r.size);
    v("isTrigger", r.isTrigger);
}

class BoxCollider : public Collider {
public:
    explicit BoxCollider(const BoxColliderDef& def = {});
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& size);

private:
    glm::vec3 size_;
};

struct SphereColliderDef {
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    bool isTrigger = false;
};
template <class V> void visit(SphereColliderDef& r, V& v) {
    v("center", r.center);
    v("radius", r.radius);
    v("isTrigger", r.isTrigger);
}

class SphereCollider : public Collider {
public:
    explicit SphereCollider(const SphereColliderDef& def = {});
    float radius() const { return radius_; }
    void SetRadius(float radius);

private:
    float radius_;
};

struct CapsuleColliderDef {
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f; // end to end, caps included; raised to 2 * radius when shorter
    int direction = 1;   // axis of the capsule: 0 = X, 1 = Y, 2 = Z
    bool isTrigger = false;
};
template <class V> void visit(CapsuleColliderDef& r, V& v) {
    v("center", r.center);
    v("radius", r.radius);
    v("height", r.height);
    v("direction", r.direction);
    v("isTrigger", r.isTrigger);
}

class CapsuleCollider : public Collider {
public:
    explicit CapsuleCollider(const CapsuleColliderDef& def = {});
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void SetRadius(float radius);
    void SetHeight(float height);
    // An axis outside 0..2 is refused with a warning.
    void SetDirection(int axis);

private:
    float radius_;
    float height_;
    int direction_;
};

// Triangles in the object's local space.
struct MeshData {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices; // three per triangle
};

class MeshCollider : public Collider {
public:
    // `convex` wraps the vertices in their convex hull (needed on a dynamic body); otherwise the
    // triangles are used as they are and the collider must stay static or kinematic.
    explicit MeshCollider(std::shared_ptr<const MeshData> mesh = nullptr, bool convex = false);
    const std::shared_ptr<const MeshData>& mesh() const { return mesh_; }
    bool convex() const { return convex_; }
    // An empty mesh, out-of-range indices or a count not a multiple of 3 keep it out of the world.
    void SetMesh(std::shared_ptr<const MeshData> mesh);
    void SetConvex(bool convex);

private:
    std::shared_ptr<const MeshData> mesh_;
    bool convex_;
};

} // namespace engine
