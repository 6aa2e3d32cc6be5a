#pragma once
// Internals of the physics layer: Bullet objects behind the public components. Included only by
// the physics .cpp files.
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/ShapeMath.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine::detail {

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline Pose ToPose(const btTransform& t) {
    return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())};
}

enum class EntryKind : uint8_t {
    Static,    // collider without a body, follows its transform when moved
    Kinematic, // kinematic body, or a trigger riding on a body
    Dynamic,   // simulated body
    Character, // character controller capsule
};

// One collider's shape inside an entry.
struct Part {
    Collider* collider = nullptr;
    ShapeGeometry geom;
    btTransform local = btTransform::getIdentity(); // from the entry's collision object
    std::unique_ptr<btCollisionShape> shape;
    // Meshes keep their triangles alive for Bullet.
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
};

// One Bullet collision object: a static or trigger collider, a body with its colliders, or a
// character controller.
struct PhysicsEntry {
    uint32_t id = 0;
    EntryKind kind = EntryKind::Static;
    bool trigger = false;
    bool detect = true;
    bool hasRiders = false; // triggers on the same object follow this body
    GameObject* go = nullptr;
    Rigidbody* body = nullptr;
    CharacterController* character = nullptr;
    std::vector<Part> parts;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::unique_ptr<btCollisionObject> object;       // a btRigidBody for bodies
    btTransform offset = btTransform::getIdentity(); // from the object's pose to `object`
    uint64_t lastVersion = 0;
    glm::vec3 lastScale{1.0f};
    glm::vec3 lastPosition{0.0f};

    btRigidBody* rigid() const {
        return kind == EntryKind::Dynamic || (kind == EntryKind::Kinematic && body)
                   ? static_cast<btRigidBody*>(object.get())
                   : nullptr;
    }
    // A kinematic body without a shape of its own (its colliders are triggers riding on it)
    // can touch nothing and no query finds it: it stays out of Bullet's world, and only its
    // bookkeeping follows the transform.
    bool Worldless() const { return kind == EntryKind::Kinematic && body != nullptr && parts.empty(); }
    // Index of the part a Bullet child/triangle index points at.
    const Part& PartAt(int index) const {
        return parts.size() > 1 && index >= 0 && static_cast<size_t>(index) < parts.size()
                   ? parts[static_cast<size_t>(index)]
                   : parts[0];
    }
};

inline PhysicsEntry* EntryOf(const btCollisionObject* o) {
    return o ? static_cast<PhysicsEntry*>(o->getUserPointer()) : nullptr;
}

// Pairs only where something moves under simulation or a trigger listens, and the layers agree.
struct LayerPairFilter : btOverlapFilterCallback {
    const uint32_t* matrix = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct ObjectRecord {
    std::vector<Collider*> colliders; // in registration order
    Rigidbody* body = nullptr;
};

// A query's filter, shared by rays, casts and overlaps.
struct QueryFilter {
    LayerMask mask = kAllLayers;
    bool hitTriggers = true;
    const GameObject* ignore = nullptr; // skip every entry of this object
    bool Accepts(const PhysicsEntry& e) const;
};

// World pose of an object (position and rotation; scale lives in the shapes).
btTransform PoseOf(const GameObject& go);
bool FinitePose(const GameObject& go);

// Pushes a Rigidbody's settings (mass, drag, gravity, constraints, sleep) to its Bullet body.
void ApplyBodySettings(PhysicsEntry& e, const btVector3& worldGravity);

} // namespace engine::detail

namespace engine {

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    detail::LayerPairFilter filter;
    uint32_t layerMatrix[kLayerCount];

    std::vector<std::unique_ptr<detail::PhysicsEntry>> entries; // creation order
    std::unordered_map<GameObject*, detail::ObjectRecord> objects;
    uint32_t nextColliderId = 1;
    uint32_t nextEntryId = 1;
    uint64_t syncedChangeCount = ~0ull;
    float lastDt = 1.0f / 60.0f;
    bool inStep = false;

    // Events.
    struct PairRecord {
        uint64_t key;
        Collider* a;
        Collider* b;
        glm::vec3 point, normal, relativeVelocity, impulse;
    };
    std::vector<PairRecord> triggerPairs, prevTriggerPairs, contactPairs, prevContactPairs;
    std::vector<ContactEvent> events;

    // Query scratch, reserved once.
    struct StackItem {
        const btDbvtNode* node;
        float t; // where the ray enters the node's box
    };
    std::vector<StackItem> stack;
    std::vector<RaycastHit> hits;
    std::vector<Collider*> found;
    bool warnedQuery = false;

    // Entries an object left the world with (a pooled object released, a collider switched
    // off), kept in Bullet's world but invisible (no user pointer, simulation off), so that the
    // same shapes coming back reuse their Bullet objects instead of building new ones.
    std::unordered_map<GameObject*, std::vector<std::unique_ptr<detail::PhysicsEntry>>> spares;
    static constexpr size_t kSparesPerObject = 6;
    // Rebuild scratch, kept for its capacity.
    struct Wanted {
        Collider* collider;
        detail::ShapeGeometry geom;
        CharacterController* character;
        bool onBody;
    };
    std::vector<Wanted> wanted;
    std::vector<std::unique_ptr<detail::PhysicsEntry>> created;

    void AddToWorld(detail::PhysicsEntry& e);
    void DropPairsOf(const Collider* c);
    // Takes `e` out of the simulation and every query, leaving it in Bullet's world.
    void Park(detail::PhysicsEntry& e);
    // A parked entry of `go` built from exactly these parts, or null.
    std::unique_ptr<detail::PhysicsEntry> TakeSpare(GameObject& go, detail::EntryKind kind, bool trigger,
                                                    bool detect, const Rigidbody* body,
                                                    const CharacterController* character, const Wanted* parts,
                                                    size_t count);
    // Frees the parked entries of `go` (all of them, or the oldest beyond the limit).
    void DropSpares(GameObject& go, size_t keep = 0);
};

} // namespace engine
