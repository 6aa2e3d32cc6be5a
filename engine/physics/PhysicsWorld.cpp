/*
 * Mirrors a scene's colliders and rigid bodies in a Bullet world and carries poses both ways.
 * Adding or removing a component updates its object's record and then runs Rebuild, which parks
 * the object's current entries and takes matching ones back or makes new ones. Bullet holds raw
 * pointers to objects owned by these entries, and an object's user pointer leads back to its
 * entry, so entries must leave Bullet's world before they are freed. A step pushes moved
 * transforms in, simulates, writes the poses of active dynamic bodies back and then turns to the
 * events. Transform version numbers tell moves made by the scene from those the simulation wrote
 * itself.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/log/Log.h"
#include "engine/physics/detail/PhysicsInternal.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

using detail::EntryKind;
using detail::FinitePose;
using detail::Part;
using detail::PhysicsEntry;
using detail::PoseOf;
using detail::ToBt;
using detail::ToGlm;

namespace detail {

// Bullet asks this for new overlaps, and SetLayerCollision asks it again for pairs already in the
// cache, so the answer must depend on the current entry and matrix state alone.
bool LayerPairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const PhysicsEntry* e0 = EntryOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const PhysicsEntry* e1 = EntryOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    // Objects without an entry are parked ones: they pair with nothing.
    if (!e0 || !e1) {
        return false;
    }
    // A body and the triggers on the same object are separate entries that usually overlap;
    // comparing the owners keeps an object from reporting contact with itself.
    if (!e0->detect || !e1->detect || e0->go == e1->go) {
        return false;
    }
    // Without a simulated body or a trigger nobody needs to hear about the pair.
    const bool dynamic = e0->kind == EntryKind::Dynamic || e1->kind == EntryKind::Dynamic;
    const bool trigger = e0->trigger || e1->trigger;
    if (!dynamic && !trigger) {
        return false;
    }
    // Two static entries cannot start to overlap by simulation, so a static trigger is paired with
    // dynamic, kinematic or character entries but not with static ones.
    if (trigger && e0->kind == EntryKind::Static && e1->kind == EntryKind::Static) {
        return false;
    }
    const int l0 = e0->go->layer();
    const int l1 = e1->go->layer();
    // Row l0 holds one bit per partner layer: for layers 2 and 5 this tests bit 5 of row 2. One
    // lookup is enough because SetLayerCollision writes both rows.
    return (matrix[l0] & LayerBit(l1)) != 0;
}

// Decides whether a query may report an entry. Triggers count only when hitTriggers is set, a null
// ignore excludes nothing, and an object already marked destroyed is refused even while its entry
// still exists.
bool QueryFilter::Accepts(const PhysicsEntry& e) const {
    if (!e.detect || (e.trigger && !hitTriggers) || e.go == ignore || e.go->destroyed()) {
        return false;
    }
    return InMask(mask, e.go->layer());
}

namespace {

// The narrow phase, skipped where it can change nothing: a shapeless body touches nothing, and
// a trigger pair matters only to the components that hear it. The pair stays in the cache (its
// order there is the order of the simulation's contacts), and a pair skipped after it was tested
// drops its contacts, so that no stale overlap reaches the events.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const PhysicsEntry* e0 = EntryOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    const PhysicsEntry* e1 = EntryOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    if (e0 != nullptr && e1 != nullptr &&
        (e0->parts.empty() || e1->parts.empty() ||
         ((e0->trigger || e1->trigger) && !e0->go->HearsContacts() && !e1->go->HearsContacts()))) {
        // The algorithm was built in memory owned by the dispatcher, so it is destroyed by hand
        // and the memory handed back. The pointer must become null: Bullet's default callback
        // makes a new algorithm only when it finds none.
        if (pair.m_algorithm != nullptr) {
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Setting d = 1 - exp(-k) turns Bullet's (1 - d)^dt into exp(-k * dt), so the slowdown does not
// depend on the step size. A drag of 2 gives about 0.865, which leaves about 0.135 of the speed
// after one second. Zero or negative drag gives no damping.
float DampingFromDrag(float drag) {
    // Bullet damps by (1 - d)^dt; a drag of k per second is exp(-k * dt).
    return drag > 0.0f ? 1.0f - std::exp(-drag) : 0.0f;
}

// Builds the Bullet shape for one part. A triangle mesh shape refers to buffers stored in the
// part, so the part has to live as long as the shape; moving the part is fine, since the buffers
// stay where they are on the heap. The result is null for a triangle mesh on a dynamic body, a
// case Rebuild filters out beforehand because it uses the shape unchecked.
std::unique_ptr<btCollisionShape> MakeShape(Part& p, bool dynamicBody) {
    const ShapeGeometry& g = p.geom;
    switch (g.shape) {
    case ColliderShape::Box: {
        auto box = std::make_unique<btBoxShape>(ToBt(g.halfExtents));
        const float smallest = std::min(g.halfExtents.x, std::min(g.halfExtents.y, g.halfExtents.z));
        // The margin is capped at a fifth of the smallest half extent so that thin boxes are not
        // swallowed by it: a half extent of 0.05 gives 0.01, while 0.5 stays at 0.04.
        box->setMargin(std::min(0.04f, smallest * 0.2f));
        return box;
    }
    case ColliderShape::Sphere:
        return std::make_unique<btSphereShape>(g.radius);
    case ColliderShape::Capsule:
        // Bullet wants the distance between the two cap centres, hence twice halfHeight. With
        // halfHeight 0.5 and radius 0.3 the argument is 1.0 and the whole capsule is 1.6 long. The
        // plain btCapsuleShape stands along y.
        if (g.axis == 0) {
            return std::make_unique<btCapsuleShapeX>(g.radius, 2.0f * g.halfHeight);
        }
        if (g.axis == 2) {
            return std::make_unique<btCapsuleShapeZ>(g.radius, 2.0f * g.halfHeight);
        }
        return std::make_unique<btCapsuleShape>(g.radius, 2.0f * g.halfHeight);
    case ColliderShape::Mesh: {
        const auto& mc = static_cast<const MeshCollider&>(*p.collider);
        const MeshData& m = *mc.mesh();
        if (mc.convex()) {
            auto hull = std::make_unique<btConvexHullShape>();
            for (const glm::vec3& v : m.vertices) {
                // Passing false puts off the bounds update, which would otherwise run for each
                // point; the single recalcLocalAabb after the loop makes up for it and must not be
                // dropped.
                hull->addPoint(ToBt(v * g.scale), false);
            }
            hull->recalcLocalAabb();
            return hull;
        }
        if (dynamicBody) {
            return nullptr;
        }
        // The scale is baked into the copied vertices, so a change of scale needs a new shape.
        // Bullet keeps pointers into both arrays rather than copying them, so they must not be
        // resized once meshArray exists.
        p.meshVertices.reserve(m.vertices.size() * 3);
        for (const glm::vec3& v : m.vertices) {
            const glm::vec3 s = v * g.scale;
            p.meshVertices.insert(p.meshVertices.end(), {s.x, s.y, s.z});
        }
        p.meshIndices.assign(m.indices.begin(), m.indices.end());
        p.meshArray = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(p.meshIndices.size() / 3), p.meshIndices.data(),
            static_cast<int>(3 * sizeof(int)), static_cast<int>(m.vertices.size()), p.meshVertices.data(),
            static_cast<int>(3 * sizeof(btScalar)));
        // The flag selects quantized bounds in the tree, which take less memory. The tree is built
        // here, so making such a shape costs time in proportion to the mesh.
        return std::make_unique<btBvhTriangleMeshShape>(p.meshArray.get(), true);
    }
    }
    return nullptr;
}

} // namespace

btTransform PoseOf(const GameObject& go) {
    const Transform& t = go.transform();
    return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

// Rebuild and SyncTransforms ask this before a pose goes to Bullet, where a NaN or infinity would
// spread into bounds and contacts. Scale is not covered here.
bool FinitePose(const GameObject& go) {
    const Transform& t = go.transform();
    return Finite(t.position()) && Finite(t.rotation());
}

// Copies the component's settings onto the Bullet body. It can be run again at any time, and
// Rebuild relies on that: a reused body gets its current mass, drag and constraints here, so
// TakeSpare need not compare them. Entries without a rigid body or a body component are left
// alone.
void ApplyBodySettings(PhysicsEntry& e, const btVector3& worldGravity) {
    btRigidBody* rb = e.rigid();
    if (!rb || !e.body) {
        return;
    }
    struct {
        float mass, drag, angularDrag;
        bool useGravity, canSleep;
        uint32_t constraints;
    } d{e.body->mass(),       e.body->drag(),     e.body->angularDrag(),
        e.body->useGravity(), e.body->canSleep(), e.body->constraints()};
    if (e.kind == EntryKind::Dynamic) {
        btVector3 inertia(0, 0, 0);
        // An empty shape has no inertia to compute. The zero vector becomes a zero inverse inertia
        // in Bullet, so a body without colliders moves but is not turned by torque.
        if (!e.parts.empty()) {
            rb->getCollisionShape()->calculateLocalInertia(d.mass, inertia);
        }
        rb->setMassProps(d.mass, inertia);
        // Recomputes the world-space inertia from the new local one and the current rotation, so
        // the body's transform has to be set before this runs; Rebuild does so.
        rb->updateInertiaTensor();
    }
    rb->setDamping(DampingFromDrag(d.drag), DampingFromDrag(d.angularDrag));
    // Bullet's world hands its gravity to bodies without this flag whenever the world gravity is
    // set. Zeroing the body's gravity alone would therefore last only until the next such change.
    if (d.useGravity) {
        rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(e.kind == EntryKind::Dynamic ? worldGravity : btVector3(0, 0, 0));
    } else {
        rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(btVector3(0, 0, 0));
    }
    const uint32_t c = d.constraints;
    // The factors scale the effect of forces and impulses per world axis. With only
    // FreezePositionY set the linear factor is (1, 0, 1), so gravity along y has no effect.
    rb->setLinearFactor(btVector3((c & RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                  (c & RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                  (c & RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
    rb->setAngularFactor(btVector3((c & RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                   (c & RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                   (c & RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
    // The forced call is needed because setActivationState leaves DISABLE_DEACTIVATION and
    // DISABLE_SIMULATION in place. The second branch acts only on a body that was held awake, so a
    // sleeping body is not woken by a settings change.
    if (e.kind == EntryKind::Kinematic || !d.canSleep) {
        rb->forceActivationState(DISABLE_DEACTIVATION);
    } else if (rb->getActivationState() == DISABLE_DEACTIVATION) {
        rb->forceActivationState(ACTIVE_TAG);
    }
}

} // namespace detail

// ---------------------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl() {
    // At the start each layer collides with each other one and with itself.
    for (uint32_t& row : layerMatrix) {
        row = kAllLayers;
    }
    // The filter points at the matrix instead of copying it, so later changes to a row take effect
    // at once for new pairs.
    filter.matrix = layerMatrix;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    dispatcher.setNearCallback(&detail::NearCallback);
    // Static colliders only need new bounds when they move, which the sync tells Bullet itself.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    stack.reserve(256);
    hits.reserve(256);
    found.reserve(256);
    events.reserve(64);
}

// Objects are taken out of Bullet's world before their owners are freed, since the world would be
// left with dangling pointers otherwise. Parked entries need the same treatment because Park
// leaves them in the world.
PhysicsWorld::Impl::~Impl() {
    for (auto& e : entries) {
        world.removeCollisionObject(e->object.get());
    }
    entries.clear();
    for (auto& [go, list] : spares) {
        for (auto& e : list) {
            world.removeCollisionObject(e->object.get());
        }
    }
    spares.clear();
}

// The full group and mask bits keep Bullet's default grouping of static and moving objects out of
// play, so the pair filter alone decides what is paired.
void PhysicsWorld::Impl::AddToWorld(PhysicsEntry& e) {
    const int all = -1;
    // Such an entry gets its settings but no broadphase proxy. When Rebuild takes it back from the
    // spares it therefore comes through here again instead of the wake-up path.
    if (e.Worldless()) {
        detail::ApplyBodySettings(e, world.getGravity());
        return;
    }
    if (auto* rb = e.rigid()) {
        world.addRigidBody(rb, all, all);
        // Must follow addRigidBody, which gives the body the world's gravity; applied earlier, a
        // body with gravity switched off or a custom state could be overwritten.
        detail::ApplyBodySettings(e, world.getGravity());
    } else {
        world.addCollisionObject(e.object.get(), all, all);
    }
}

// Clears the collider from the previous and the current pair lists alike, so that no record keeps
// a pointer to a collider that has left.
void PhysicsWorld::Impl::DropPairsOf(const Collider* c) {
    auto involves = [c](const PairRecord& r) { return r.a == c || r.b == c; };
    std::erase_if(prevTriggerPairs, involves);
    std::erase_if(prevContactPairs, involves);
    std::erase_if(triggerPairs, involves);
    std::erase_if(contactPairs, involves);
}

// Creates the system on first use, so a call can add a PhysicsWorld to the scene.
PhysicsWorld& PhysicsWorld::Get(Scene& scene) {
    if (auto* w = scene.GetSystem<PhysicsWorld>()) {
        return *w;
    }
    return *scene.AddSystem<PhysicsWorld>(scene);
}

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const {
    return ToGlm(impl_->world.getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    if (!detail::Finite(g)) {
        Log::Warning("PhysicsWorld: non-finite gravity ignored");
        return;
    }
    impl_->world.setGravity(ToBt(g));
    // Bullet's own setGravity skips sleeping bodies, so the new value is set on each dynamic body
    // that uses gravity, and the body is woken to react to it. Parked bodies are not visited; they
    // pick up the current gravity when Rebuild brings them back.
    for (auto& e : impl_->entries) {
        if (e->kind == EntryKind::Dynamic && e->body && e->body->useGravity()) {
            e->rigid()->setGravity(ToBt(g));
            e->rigid()->activate(true);
        }
    }
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
        Log::Warning("PhysicsWorld: layer collision setting outside 0..31 ignored");
        return;
    }
    auto& m = impl_->layerMatrix;
    if (collide) {
        // Both rows are written to keep the matrix symmetric: joining layers 2 and 5 sets bit 5 in
        // row 2 and bit 2 in row 5. The pair filter reads only one of them and depends on this.
        m[layerA] |= LayerBit(layerB);
        m[layerB] |= LayerBit(layerA);
    } else {
        m[layerA] &= ~LayerBit(layerB);
        m[layerB] &= ~LayerBit(layerA);
    }
    // Existing pairs were admitted under the old matrix; drop the ones it now refuses.
    auto* cache = impl_->world.getPairCache();
    struct Cleaner : btOverlapCallback {
        detail::LayerPairFilter* filter;
        bool processOverlap(btBroadphasePair& pair) override {
            // A true result tells the cache to remove the pair, hence the negation.
            return !filter->needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
        }
    } cleaner;
    cleaner.filter = &impl_->filter;
    cache->processAllOverlappingPairs(&cleaner, &impl_->dispatcher);
}

bool PhysicsWorld::GetLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
        return false;
    }
    return (impl_->layerMatrix[layerA] & LayerBit(layerB)) != 0;
}

// Counts the colliders that have a shape in a live entry. Parked entries and colliders kept out
// for bad geometry do not add to it.
size_t PhysicsWorld::colliderCount() const {
    size_t n = 0;
    for (const auto& e : impl_->entries) {
        n += e->parts.size();
    }
    return n;
}

size_t PhysicsWorld::bodyCount() const {
    size_t n = 0;
    for (const auto& e : impl_->entries) {
        // Triggers and characters beside a body have entries of their own with no body set, so an
        // object counts once at most.
        n += e->body && e->rigid() ? 1 : 0;
    }
    return n;
}

size_t PhysicsWorld::parkedCount() const {
    size_t n = 0;
    for (const auto& [go, list] : impl_->spares) {
        n += list.size();
    }
    return n;
}

std::span<const ContactEvent> PhysicsWorld::events() const {
    // The span looks straight into the event list and is valid only until that list is next
    // changed; copy what must be kept longer.
    return impl_->events;
}

// --- membership --------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.registered_) {
        return;
    }
    c.registered_ = true;
    // Zero means no id yet. The id survives removal, so a collider that is switched off and on
    // again keeps it.
    if (c.physicsId_ == 0) {
        c.physicsId_ = impl_->nextColliderId++;
    }
    impl_->objects[&c.gameObject()].colliders.push_back(&c);
    Rebuild(c.gameObject());
}

// The collider leaves the record before Rebuild runs, as Rebuild creates entries from that record.
// The record itself may stay behind empty until the component is destroyed.
void PhysicsWorld::RemoveCollider(Collider& c) {
    if (!c.registered_) {
        return;
    }
    c.registered_ = false;
    auto it = impl_->objects.find(&c.gameObject());
    if (it != impl_->objects.end()) {
        std::erase(it->second.colliders, &c);
    }
    impl_->DropPairsOf(&c);
    Rebuild(c.gameObject());
    c.inWorld_ = false;
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b.registered_) {
        return;
    }
    auto& rec = impl_->objects[&b.gameObject()];
    // An object has one body. A second one stays unregistered, so a later RemoveBody for it
    // returns at once and cannot disturb the first.
    if (rec.body && rec.body != &b) {
        Log::Warning("PhysicsWorld: second Rigidbody on " + b.gameObject().name() + " ignored");
        return;
    }
    b.registered_ = true;
    rec.body = &b;
    Rebuild(b.gameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (!b.registered_) {
        return;
    }
    b.registered_ = false;
    auto it = impl_->objects.find(&b.gameObject());
    if (it != impl_->objects.end() && it->second.body == &b) {
        it->second.body = nullptr;
    }
    // With the body gone from the record, its colliders come back as static entries. Parking the
    // old entry stores the last velocities in the component, ready for a later AddBody.
    Rebuild(b.gameObject());
    b.entry_ = nullptr;
}

namespace {

// The comparison is exact on purpose of reuse: a tiny difference merely costs a new shape, while a
// tolerance would let a slowly changing collider keep an outdated one.
bool SameGeometry(const detail::ShapeGeometry& a, const detail::ShapeGeometry& b) {
    return a.shape == b.shape && a.offset == b.offset && a.halfExtents == b.halfExtents &&
           a.radius == b.radius && a.halfHeight == b.halfHeight && a.axis == b.axis && a.scale == b.scale;
}

} // namespace

// Takes an entry out of play without freeing it. The caller then moves it from entries to spares.
void PhysicsWorld::Impl::Park(PhysicsEntry& e) {
    // Unlike RemoveEntry, the object stays in Bullet's world: re-adding it would allocate its
    // broadphase proxy again, which is the cost the reuse saves.
    btCollisionObject* o = e.object.get();
    if (auto* rb = e.rigid()) {
        // The velocities are read before they are zeroed below, and Rebuild gives them to the next
        // body. A body falling at 5 units per second thus keeps falling at that speed when a
        // collider is added to it.
        if (e.body && e.kind == EntryKind::Dynamic) {
            e.body->pendingVelocity_ = ToGlm(rb->getLinearVelocity());
            e.body->pendingAngularVelocity_ = ToGlm(rb->getAngularVelocity());
        }
        // The component may already point at a different entry, and that link must survive.
        if (e.body && e.body->entry_ == &e) {
            e.body->entry_ = nullptr;
        }
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
        rb->clearForces();
    }
    for (Part& p : e.parts) {
        p.collider->inWorld_ = false;
    }
    // Without the user pointer the pair filter refuses new pairs for this object. Pairs already in
    // the cache are not filtered again, so they are removed explicitly below.
    o->setUserPointer(nullptr);
    o->forceActivationState(DISABLE_SIMULATION);
    if (btBroadphaseProxy* proxy = o->getBroadphaseHandle()) {
        world.getPairCache()->removeOverlappingPairsContainingProxy(proxy, &dispatcher);
    }
    // Bullet integrates every moving body at each step, asleep or not: a parked one leaves that
    // list until it comes back.
    if (btRigidBody* rb = e.rigid()) {
        // Rebuild puts a returning body back on this list; the two places have to stay in step.
        world.getNonStaticRigidBodies().remove(rb);
    }
}

// Looks for a parked entry that can serve unchanged, newest first, and hands over its ownership.
// Whatever is fixed when the Bullet object is made must match: kind, trigger and detect flags, and
// the parts in the same order. The caller must still set the pose, the user pointer and the
// activation state.
std::unique_ptr<PhysicsEntry> PhysicsWorld::Impl::TakeSpare(GameObject& go, EntryKind kind, bool trigger,
                                                            bool detect, const Rigidbody* body,
                                                            const CharacterController* character,
                                                            const Wanted* parts, size_t count) {
    auto it = spares.find(&go);
    if (it == spares.end()) {
        return nullptr;
    }
    auto& list = it->second;
    for (size_t i = list.size(); i-- > 0;) {
        PhysicsEntry& e = *list[i];
        if (e.kind != kind || e.trigger != trigger || e.detect != detect || e.body != body ||
            e.character != character || e.parts.size() != count) {
            continue;
        }
        bool same = true;
        for (size_t k = 0; k < count && same; ++k) {
            // Meshes are rebuilt: their triangles may have changed under the same geometry.
            same = e.parts[k].collider == parts[k].collider && parts[k].geom.shape != ColliderShape::Mesh &&
                   SameGeometry(e.parts[k].geom, parts[k].geom);
        }
        if (same) {
            std::unique_ptr<PhysicsEntry> taken = std::move(list[i]);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return taken;
        }
    }
    return nullptr;
}

// Frees the oldest parked entries until keep are left. New ones are pushed at the back, so with
// five parked and keep at 2 the first three go. Erasing the map entry ends the life of list, so
// nothing may use it afterwards.
void PhysicsWorld::Impl::DropSpares(GameObject& go, size_t keep) {
    auto it = spares.find(&go);
    if (it == spares.end()) {
        return;
    }
    auto& list = it->second;
    if (list.size() <= keep) {
        return;
    }
    const size_t drop = list.size() - keep;
    for (size_t i = 0; i < drop; ++i) {
        world.removeCollisionObject(list[i]->object.get());
    }
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(drop));
    if (list.empty()) {
        spares.erase(it);
    }
}

void PhysicsWorld::OnComponentDestroyed(Component& c) {
    // Parked entries point at their colliders and body: they go with them.
    if (dynamic_cast<Collider*>(&c) == nullptr && dynamic_cast<Rigidbody*>(&c) == nullptr) {
        return;
    }
    // The record goes only when neither colliders nor a body are left. Its key is the object's
    // address, so an abandoned record could later be mistaken for that of another object at the
    // same address.
    GameObject& go = c.gameObject();
    impl_->DropSpares(go);
    auto it = impl_->objects.find(&go);
    if (it != impl_->objects.end() && it->second.colliders.empty() && !it->second.body) {
        impl_->objects.erase(it);
    }
}

// Brings an object's entries in line with its record. An object with a body, two solid colliders
// and a trigger ends up with two entries: the body with two parts, and a kinematic trigger beside
// it. Parking comes first so that whatever has not changed can be taken straight back.
void PhysicsWorld::Rebuild(GameObject& go) {
    Impl& I = *impl_;
    // Walking backwards keeps the remaining indices valid while entries are erased.
    for (size_t i = I.entries.size(); i-- > 0;) {
        if (I.entries[i]->go == &go) {
            I.Park(*I.entries[i]);
            I.spares[&go].push_back(std::move(I.entries[i]));
            I.entries.erase(I.entries.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    auto it = I.objects.find(&go);
    if (it == I.objects.end()) {
        I.DropSpares(go);
        return;
    }
    detail::ObjectRecord& rec = it->second;
    // An empty record stays (its object may come back); it goes with the components.
    if (rec.colliders.empty() && !rec.body) {
        I.DropSpares(go, Impl::kSparesPerObject);
        return;
    }
    if (!FinitePose(go)) {
        // The warning is written once per object: one collider that has warned before silences it,
        // and the flag is set on the rest as well.
        bool warned = false;
        for (Collider* c : rec.colliders) {
            warned = warned || c->warnedBadShape_;
            c->warnedBadShape_ = true;
        }
        if (!warned) {
            Log::Warning("PhysicsWorld: " + go.name() + " has a non-finite transform; kept out of physics");
        }
        I.DropSpares(go, Impl::kSparesPerObject);
        return;
    }
    const btTransform pose = PoseOf(go);
    const uint64_t version = go.transform().version();
    Rigidbody* rb = rec.body;

    // What the object needs: each valid collider's geometry and where it goes.
    auto& wanted = I.wanted;
    // This list and created belong to Impl and are reused to avoid allocations, so Rebuild must
    // not be entered again while it is running.
    wanted.clear();
    size_t onBodyCount = 0;
    for (Collider* c : rec.colliders) {
        Impl::Wanted w{c, {}, dynamic_cast<CharacterController*>(c), false};
        // Solid colliders become parts of the body. Triggers and character controllers get Bullet
        // objects of their own, since they must not add to the body's shape.
        w.onBody = rb && !c->isTrigger() && !w.character;
        const char* why = nullptr;
        bool ok = detail::ComputeGeometry(*c, w.geom, why);
        // This check also guarantees newPart a shape, because MakeShape returns null for exactly
        // this combination.
        if (ok && w.onBody && !rb->isKinematic() && w.geom.shape == ColliderShape::Mesh &&
            !static_cast<const MeshCollider&>(*c).convex()) {
            why = "a triangle mesh cannot move with a dynamic body (make it convex)";
            ok = false;
        }
        if (!ok) {
            if (!c->warnedBadShape_) {
                c->warnedBadShape_ = true;
                Log::Warning("PhysicsWorld: collider on " + go.name() + " kept out of physics: " + why);
            }
            continue;
        }
        // Body parts first, in collider order, so the body's part list can be matched as a span.
        if (w.onBody) {
            // For a trigger T followed by solid colliders A and B the list grows from T to A, T
            // and then A, B, T, with onBodyCount at 2.
            wanted.insert(wanted.begin() + static_cast<std::ptrdiff_t>(onBodyCount++), w);
        } else {
            wanted.push_back(w);
        }
    }
    auto newPart = [](const Impl::Wanted& w, bool dynamicBody) {
        Part part;
        part.collider = w.collider;
        part.geom = w.geom;
        part.shape = detail::MakeShape(part, dynamicBody);
        // The shape leads to its collider and the Bullet object to its entry, so the single
        // collider can still be found inside a compound.
        part.shape->setUserPointer(w.collider);
        return part;
    };

    auto& created = I.created;
    created.clear();
    bool reusedBody = false;
    if (rb) {
        const EntryKind kind = rb->isKinematic() ? EntryKind::Kinematic : EntryKind::Dynamic;
        std::unique_ptr<PhysicsEntry> bodyEntry =
            I.TakeSpare(go, kind, false, rb->detectCollisions(), rb, nullptr, wanted.data(), onBodyCount);
        reusedBody = bodyEntry != nullptr;
        if (!bodyEntry) {
            bodyEntry = std::make_unique<PhysicsEntry>();
            PhysicsEntry& e = *bodyEntry;
            e.kind = kind;
            e.body = rb;
            e.detect = rb->detectCollisions();
            for (size_t i = 0; i < onBodyCount; ++i) {
                Part part = newPart(wanted[i], kind == EntryKind::Dynamic);
                part.local = btTransform(btQuaternion::getIdentity(), ToBt(part.geom.offset));
                e.parts.push_back(std::move(part));
            }
            btCollisionShape* shape = nullptr;
            // There are three cases: no parts, one part centred on the object, and the rest. A
            // single part with an offset needs the compound too, because the body's origin sits at
            // the object's pose and only a child transform can express the shift.
            if (e.parts.empty()) {
                e.empty = std::make_unique<btEmptyShape>();
                shape = e.empty.get();
            } else if (e.parts.size() == 1 && e.parts[0].geom.offset == glm::vec3(0.0f)) {
                shape = e.parts[0].shape.get();
            } else {
                e.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(e.parts.size()));
                for (Part& p : e.parts) {
                    e.compound->addChildShape(p.local, p.shape.get());
                }
                shape = e.compound.get();
            }
            const bool dynamic = e.kind == EntryKind::Dynamic;
            // Mass zero makes Bullet treat the body as immovable. There is no motion state, so
            // poses are set and read directly on the body, and the inertia is left to
            // ApplyBodySettings.
            btRigidBody::btRigidBodyConstructionInfo info(dynamic ? rb->mass() : 0.0f, nullptr, shape);
            auto body = std::make_unique<btRigidBody>(info);
            int flags = body->getCollisionFlags();
            if (!dynamic) {
                flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            }
            if (!e.detect) {
                flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            }
            body->setCollisionFlags(flags);
            e.object = std::move(body);
        }
        auto* body = static_cast<btRigidBody*>(bodyEntry->object.get());
        // A reused body still carries the pose and interpolation state from before it was parked.
        // Both poses are replaced, so no motion is derived from the jump between them.
        body->setWorldTransform(pose);
        body->setInterpolationWorldTransform(pose);
        body->setInterpolationLinearVelocity(btVector3(0, 0, 0));
        body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
        if (bodyEntry->kind == EntryKind::Dynamic) {
            body->setLinearVelocity(ToBt(rb->pendingVelocity_));
            body->setAngularVelocity(ToBt(rb->pendingAngularVelocity_));
        }
        rb->entry_ = bodyEntry.get();
        created.push_back(std::move(bodyEntry));
    }
    for (size_t i = onBodyCount; i < wanted.size(); ++i) {
        const Impl::Wanted& w = wanted[i];
        // Beside a body these entries are kinematic because they travel with it; without one they
        // are static.
        const EntryKind kind = w.character ? EntryKind::Character
                               : rb        ? EntryKind::Kinematic
                                           : EntryKind::Static;
        const bool trigger = w.collider->isTrigger() && !w.character;
        const bool detect = rb ? rb->detectCollisions() : true;
        std::unique_ptr<PhysicsEntry> e = I.TakeSpare(go, kind, trigger, detect, nullptr, w.character, &w, 1);
        if (!e) {
            e = std::make_unique<PhysicsEntry>();
            e->kind = kind;
            e->character = w.character;
            e->trigger = trigger;
            e->detect = detect;
            Part part = newPart(w, false);
            e->offset = btTransform(btQuaternion::getIdentity(), ToBt(part.geom.offset));
            auto obj = std::make_unique<btCollisionObject>();
            // The raw pointer stays good when the part is moved into the entry below, since the
            // move passes on ownership and not the shape's address.
            obj->setCollisionShape(part.shape.get());
            int flags = obj->getCollisionFlags();
            if (e->kind == EntryKind::Static) {
                flags |= btCollisionObject::CF_STATIC_OBJECT;
            } else {
                flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            }
            if (e->trigger) {
                // The overlap is still detected, but nothing is pushed apart.
                flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            }
            obj->setCollisionFlags(flags);
            e->object = std::move(obj);
            e->parts.push_back(std::move(part));
        }
        // The offset turns with the object: with an offset of (0, 1, 0) and the object at (5, 0,
        // 0) the shape sits at (5, 1, 0), and after a quarter turn about z at (4, 0, 0).
        e->object->setWorldTransform(pose * e->offset);
        e->object->setInterpolationWorldTransform(pose * e->offset);
        created.push_back(std::move(e));
    }
    if (rb && !created.empty()) {
        // With a body present its entry is the first one created. Step uses the flag to know that
        // other entries have to follow the body.
        created.front()->hasRiders = created.size() > 1;
    }
    (void)reusedBody;
    for (auto& e : created) {
        e->id = I.nextEntryId++;
        e->go = &go;
        // Recording the present version, scale and position marks the entry as in step, so the
        // next sync does not move or rebuild it again.
        e->lastVersion = version;
        e->lastScale = go.transform().lossyScale();
        e->lastPosition = go.transform().position();
        btCollisionObject* o = e->object.get();
        // Has to be set before the object enters the broadphase or has its bounds moved there,
        // because the pair filter may run at once and refuses objects without an entry.
        o->setUserPointer(e.get());
        if (o->getBroadphaseHandle() != nullptr) {
            // A parked entry coming back: still in Bullet's world, awake it and move its bounds.
            o->forceActivationState(e->kind == EntryKind::Static ? ACTIVE_TAG : DISABLE_DEACTIVATION);
            if (btRigidBody* body = e->rigid()) {
                auto& moving = I.world.getNonStaticRigidBodies();
                // Follows addRigidBody's rule: bodies flagged static stay off the list, which
                // includes kinematic ones because of their zero mass. The search prevents a second
                // listing, which would integrate the body twice per step.
                if (!body->isStaticObject() && moving.findLinearSearch(body) == moving.size()) {
                    moving.push_back(body);
                }
                // Lifts the parked state first; ApplyBodySettings then holds the body awake again
                // if it is kinematic or may not sleep.
                body->forceActivationState(ACTIVE_TAG);
                body->setDeactivationTime(0.0f);
                detail::ApplyBodySettings(*e, I.world.getGravity());
            }
            I.world.updateSingleAabb(o);
        } else {
            if (e->kind != EntryKind::Static && !e->rigid()) {
                o->setActivationState(DISABLE_DEACTIVATION);
            }
            I.AddToWorld(*e);
        }
        for (Part& p : e->parts) {
            p.collider->inWorld_ = true;
        }
        I.entries.push_back(std::move(e));
    }
    created.clear();
    // Shapes that keep changing (a scale animation) park a new entry each time: keep a few.
    I.DropSpares(go, Impl::kSparesPerObject);
}

// --- stepping ----------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    // Pushes poses changed by the scene into Bullet. The global change count allows an immediate
    // return when no transform has changed; otherwise the version of each entry's transform picks
    // out those that moved.
    Impl& I = *impl_;
    if (Transform::changeCount() == I.syncedChangeCount) {
        return;
    }
    // Rebuild removes from and appends to entries, so rescaled objects are only collected here and
    // rebuilt after the loop.
    std::vector<GameObject*> rescale;
    for (auto& ep : I.entries) {
        PhysicsEntry& e = *ep;
        const Transform& t = e.go->transform();
        const uint64_t v = t.version();
        if (v == e.lastVersion) {
            continue;
        }
        // Stored before the pose is checked, so a non-finite pose is not examined again until the
        // transform changes once more.
        e.lastVersion = v;
        if (!FinitePose(*e.go)) {
            Collider* c = e.parts.empty() ? nullptr : e.parts[0].collider;
            if (c && !c->warnedBadShape_) {
                c->warnedBadShape_ = true;
                Log::Warning("PhysicsWorld: " + e.go->name() +
                             " moved to a non-finite pose; physics keeps the last one");
            }
            continue;
        }
        // Scale is part of the shape, so a new scale needs a rebuild, which also applies the new
        // pose. Character entries are exempt and keep their shape. Entries of one object share its
        // transform, and the search below lists the object once.
        if (e.character == nullptr && t.lossyScale() != e.lastScale) {
            if (std::find(rescale.begin(), rescale.end(), e.go) == rescale.end()) {
                rescale.push_back(e.go);
            }
            continue;
        }
        if (e.Worldless()) {
            e.lastPosition = t.position();
            continue;
        }
        const btTransform pose = PoseOf(*e.go) * e.offset;
        btCollisionObject* o = e.object.get();
        if (btRigidBody* rb = e.rigid()) {
            rb->setWorldTransform(pose);
            rb->setInterpolationWorldTransform(pose);
            if (e.kind == EntryKind::Kinematic) {
                const glm::vec3 p = t.position();
                // Gives the body the speed of its move, so that contacts can carry or push other
                // bodies. A move of 0.1 units with a last step of 0.02 seconds gives 5 units per
                // second.
                rb->setLinearVelocity(ToBt((p - e.lastPosition) / I.lastDt));
            }
            // The forced form is needed because the plain call passes over static and kinematic
            // objects.
            rb->activate(true);
        } else {
            o->setWorldTransform(pose);
        }
        e.lastPosition = t.position();
        // The world does not refresh the bounds of inactive objects by itself, so without this
        // call a moved static collider would still be found at its old place.
        I.world.updateSingleAabb(o);
    }
    for (GameObject* go : rescale) {
        Rebuild(*go);
    }
    I.syncedChangeCount = Transform::changeCount();
}

void PhysicsWorld::FixedStep(float dt) {
    Step(dt);
}

void PhysicsWorld::Step(float dt) {
    Impl& I = *impl_;
    if (I.inStep) {
        Log::Error("PhysicsWorld: Step called from a physics callback; ignored");
        return;
    }
    // Written as a negation so that NaN is refused along with zero and negative values; infinity
    // needs the second test.
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        return;
    }
    I.inStep = true;
    I.lastDt = dt;
    for (auto& ep : I.entries) {
        // Has to come before the sync, which stores the new versions. Afterwards a moved body
        // would look like a resting one and lose the speed it was just given.
        if (ep->kind == EntryKind::Kinematic && ep->body &&
            ep->go->transform().version() == ep->lastVersion) {
            // A kinematic body not moved since the last step has stopped; moved ones get their
            // velocity from the move in the sync.
            ep->rigid()->setLinearVelocity(btVector3(0, 0, 0));
        }
    }
    SyncTransforms();
    // Zero substeps makes Bullet advance by exactly dt in one go, without its own time
    // accumulator; the caller is responsible for a steady step.
    I.world.stepSimulation(dt, 0);

    bool childMoved = false;
    for (auto& ep : I.entries) {
        PhysicsEntry& e = *ep;
        if (e.kind != EntryKind::Dynamic) {
            continue;
        }
        const btRigidBody* rb = e.rigid();
        // A sleeping body has not moved, and skipping it avoids marking its transform as changed.
        if (!rb->isActive()) {
            continue;
        }
        const btTransform& w = rb->getWorldTransform();
        Transform& t = e.go->transform();
        t.SetPositionAndRotation(ToGlm(w.getOrigin()), ToGlm(w.getRotation()));
        // Read after the write, so the next sync does not take the simulation's own result for a
        // move by the scene, set the pose again and wake the body.
        e.lastVersion = t.version();
        e.lastPosition = ToGlm(w.getOrigin());
        childMoved = childMoved || e.hasRiders || !e.go->children().empty();
    }
    // Children of moved bodies (and triggers riding on them) are synced next time.
    if (!childMoved) {
        // With nothing attached to the moved bodies, the writes above need no sync, and the next
        // one can return at once. Otherwise the old count stays, which makes the next sync visit
        // the entries and move the followers.
        I.syncedChangeCount = Transform::changeCount();
    }
    // Runs after the poses are written back, so whatever DeliverEvents triggers finds the
    // transforms of this step.
    GatherEvents();
    I.inStep = false;
    DeliverEvents();
}

} // namespace engine
