/*
 * Ties collider components to the scene's PhysicsWorld and answers geometric queries about them.
 * Enabling adds a collider to the world and disabling removes it; setters store the value, then
 * call ShapeChanged, which has the world rebuild the object. The queries bounds and ClosestPoint
 * don't ask the world: they derive the shape afresh through ComputeGeometry and place it with the
 * current transform.
 */
#include "engine/physics/Collider.h"

#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/ShapeMath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

bool Bounds::Contains(const glm::vec3& p) const {
    const glm::vec3 lo = min();
    const glm::vec3 hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

void Collider::OnEnable() {
    PhysicsWorld::Get(scene()).AddCollider(*this);
}

void Collider::OnDisable() {
    if (auto* w = scene().GetSystem<PhysicsWorld>()) {
        w->RemoveCollider(*this);
    }
}

void Collider::ShapeChanged() {
    // Starts false, so setters called from the constructors stop here and never reach scene() or
    // gameObject().
    if (registered_) {
        if (auto* w = scene().GetSystem<PhysicsWorld>()) {
            w->Rebuild(gameObject());
        }
    }
}

void Collider::SetTrigger(bool trigger) {
    // An unchanged flag skips the rebuild; the other setters rebuild even for an equal value.
    if (trigger != isTrigger_) {
        isTrigger_ = trigger;
        ShapeChanged();
    }
}

void Collider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* rb = gameObject().GetComponent<Rigidbody>();
    return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

namespace {
detail::Pose ShapePose(const Collider& c, const detail::ShapeGeometry& g) {
    const Transform& t = c.transform();
    // The offset turns with the object: offset (1,0,0) on an object at (5,0,0) turned 90 degrees
    // about Y lands at (5,0,-1).
    return {t.position() + t.rotation() * g.offset, t.rotation()};
}
} // namespace

Bounds Collider::bounds() const {
    detail::ShapeGeometry g;
    const char* why = nullptr;
    if (!detail::ComputeGeometry(*this, g, why)) {
        // An invalid shape yields a zero-size box at the object's origin, without the centre
        // offset.
        return {transform().position(), glm::vec3(0.0f)};
    }
    const detail::Pose pose = ShapePose(*this, g);
    const glm::mat3 r = glm::mat3_cast(pose.rotation);
    // Absolute rotation columns give the tightest axis-aligned box: half extents (2,1,1) turned 90
    // degrees about Y become (1,1,2).
    const glm::mat3 ar(glm::abs(r[0]), glm::abs(r[1]), glm::abs(r[2]));
    switch (g.shape) {
    case ColliderShape::Box:
        return {pose.position, ar * g.halfExtents};
    case ColliderShape::Sphere:
        return {pose.position, glm::vec3(g.radius)};
    case ColliderShape::Capsule: {
        glm::vec3 a;
        glm::vec3 b;
        detail::CapsuleSegment(pose, g.axis, g.halfHeight, a, b);
        // Half the segment's span plus the radius on each axis: a vertical segment from y=1 to y=3
        // with radius 0.5 gives centre y 2 and extents (0.5,1.5,0.5).
        return {(a + b) * 0.5f, glm::abs(b - a) * 0.5f + glm::vec3(g.radius)};
    }
    case ColliderShape::Mesh: {
        const auto& m = static_cast<const MeshCollider&>(*this).mesh();
        // Starts inverted so that the first vertex replaces both corners. Every call walks all
        // vertices, through the full matrix so that scale counts.
        glm::vec3 lo(3e38f);
        glm::vec3 hi(-3e38f);
        const glm::mat4& w = transform().localToWorld();
        for (const glm::vec3& v : m->vertices) {
            const glm::vec3 p = glm::vec3(w * glm::vec4(v, 1.0f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    }
    return {};
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const {
    detail::ShapeGeometry g;
    const char* why = nullptr;
    if (!detail::ComputeGeometry(*this, g, why) || !detail::Finite(point)) {
        return point;
    }
    const detail::Pose pose = ShapePose(*this, g);
    switch (g.shape) {
    case ColliderShape::Box:
        return detail::ClosestOnBox(point, pose, g.halfExtents);
    case ColliderShape::Sphere: {
        const glm::vec3 d = point - pose.position;
        const float len = glm::length(d);
        // Testing for inside first keeps a point at the centre, where len is 0, away from the
        // division. With radius 2 and a point 5 away, d shrinks by 0.4 to the surface.
        return len <= g.radius ? point : pose.position + d * (g.radius / len);
    }
    case ColliderShape::Capsule: {
        glm::vec3 a;
        glm::vec3 b;
        detail::CapsuleSegment(pose, g.axis, g.halfHeight, a, b);
        // From the nearest point on the axis segment, the rest is the sphere case.
        const glm::vec3 q = detail::ClosestOnSegment(point, a, b);
        const glm::vec3 d = point - q;
        const float len = glm::length(d);
        return len <= g.radius ? point : q + d * (g.radius / len);
    }
    case ColliderShape::Mesh: {
        const Bounds bb = bounds();
        // A point within the box but off the triangles comes back unchanged.
        return glm::clamp(point, bb.min(), bb.max());
    }
    }
    return point;
}

BoxCollider::BoxCollider(const BoxColliderDef& def) : Collider(ColliderShape::Box), size_(def.size) {
    SetCenter(def.center);
    SetTrigger(def.isTrigger);
}
void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = size;
    ShapeChanged();
}

SphereCollider::SphereCollider(const SphereColliderDef& def)
    : Collider(ColliderShape::Sphere), radius_(def.radius) {
    SetCenter(def.center);
    SetTrigger(def.isTrigger);
}
void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

CapsuleCollider::CapsuleCollider(const CapsuleColliderDef& def)
    : Collider(ColliderShape::Capsule), radius_(def.radius), height_(def.height), direction_(1) {
    // Goes through the range check, so a bad axis in def leaves the 1 set by the initialiser,
    // which the warning also prints.
    SetDirection(def.direction);
    SetCenter(def.center);
    SetTrigger(def.isTrigger);
}
void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Warning("CapsuleCollider: direction must be 0 (X), 1 (Y) or 2 (Z); kept " +
                     std::to_string(direction_));
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

MeshCollider::MeshCollider(std::shared_ptr<const MeshData> mesh, bool convex)
    : Collider(ColliderShape::Mesh), mesh_(std::move(mesh)), convex_(convex) {}
void MeshCollider::SetMesh(std::shared_ptr<const MeshData> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}
void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
}

} // namespace engine
