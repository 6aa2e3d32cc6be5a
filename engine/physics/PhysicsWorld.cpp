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

bool LayerPairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const PhysicsEntry* e0 = EntryOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const PhysicsEntry* e1 = EntryOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!e0 || !e1) {
        return true;
    }
    if (!e0->detect || !e1->detect || e0->go == e1->go) {
        return false;
    }
    // Without a simulated body or a trigger nobody needs to hear about the pair.
    const bool dynamic = e0->kind == EntryKind::Dynamic || e1->kind == EntryKind::Dynamic;
    const bool trigger = e0->trigger || e1->trigger;
    if (!dynamic && !trigger) {
        return false;
    }
    if (trigger && e0->kind == EntryKind::Static && e1->kind == EntryKind::Static) {
        return false;
    }
    const int l0 = e0->go->layer();
    const int l1 = e1->go->layer();
    return (matrix[l0] & LayerBit(l1)) != 0;
}

bool QueryFilter::Accepts(const PhysicsEntry& e) const {
    if (!e.detect || (e.trigger && !hitTriggers) || e.go == ignore || e.go->destroyed()) {
        return false;
    }
    return InMask(mask, e.go->layer());
}

namespace {

float DampingFromDrag(float drag) {
    // Bullet damps by (1 - d)^dt; a drag of k per second is exp(-k * dt).
    return drag > 0.0f ? 1.0f - std::exp(-drag) : 0.0f;
}

std::unique_ptr<btCollisionShape> MakeShape(Part& p, bool dynamicBody) {
    const ShapeGeometry& g = p.geom;
    switch (g.shape) {
    case ColliderShape::Box: {
        auto box = std::make_unique<btBoxShape>(ToBt(g.halfExtents));
        const float smallest = std::min(g.halfExtents.x, std::min(g.halfExtents.y, g.halfExtents.z));
        box->setMargin(std::min(0.04f, smallest * 0.2f));
        return box;
    }
    case ColliderShape::Sphere:
        return std::make_unique<btSphereShape>(g.radius);
    case ColliderShape::Capsule:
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
                hull->addPoint(ToBt(v * g.scale), false);
            }
            hull->recalcLocalAabb();
            return hull;
        }
        if (dynamicBody) {
            return nullptr;
        }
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

bool FinitePose(const GameObject& go) {
    const Transform& t = go.transform();
    return Finite(t.position()) && Finite(t.rotation());
}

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
        if (!e.parts.empty()) {
            rb->getCollisionShape()->calculateLocalInertia(d.mass, inertia);
        }
        rb->setMassProps(d.mass, inertia);
        rb->updateInertiaTensor();
    }
    rb->setDamping(DampingFromDrag(d.drag), DampingFromDrag(d.angularDrag));
    if (d.useGravity) {
        rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(e.kind == EntryKind::Dynamic ? worldGravity : btVector3(0, 0, 0));
    } else {
        rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(btVector3(0, 0, 0));
    }
    const uint32_t c = d.constraints;
    rb->setLinearFactor(btVector3((c & RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                  (c & RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                  (c & RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
    rb->setAngularFactor(btVector3((c & RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                   (c & RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                   (c & RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
    if (e.kind == EntryKind::Kinematic || !d.canSleep) {
        rb->forceActivationState(DISABLE_DEACTIVATION);
    } else if (rb->getActivationState() == DISABLE_DEACTIVATION) {
        rb->forceActivationState(ACTIVE_TAG);
    }
}

} // namespace detail

// ---------------------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl() {
    for (uint32_t& row : layerMatrix) {
        row = kAllLayers;
    }
    filter.matrix = layerMatrix;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static colliders only need new bounds when they move, which the sync tells Bullet itself.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    stack.reserve(256);
    hits.reserve(256);
    found.reserve(256);
    events.reserve(64);
}

PhysicsWorld::Impl::~Impl() {
    for (auto& e : entries) {
        world.removeCollisionObject(e->object.get());
    }
    entries.clear();
}

void PhysicsWorld::Impl::AddToWorld(PhysicsEntry& e) {
    const int all = -1;
    if (auto* rb = e.rigid()) {
        world.addRigidBody(rb, all, all);
        detail::ApplyBodySettings(e, world.getGravity());
    } else {
        world.addCollisionObject(e.object.get(), all, all);
    }
}

void PhysicsWorld::Impl::RemoveEntry(PhysicsEntry& e) {
    if (auto* rb = e.rigid()) {
        if (e.body && e.kind == EntryKind::Dynamic) {
            // Keep the motion across a rebuild (a collider added, a trigger flag flipped...).
            e.body->pendingVelocity_ = ToGlm(rb->getLinearVelocity());
            e.body->pendingAngularVelocity_ = ToGlm(rb->getAngularVelocity());
        }
        if (e.body && e.body->entry_ == &e) {
            e.body->entry_ = nullptr;
        }
        world.removeRigidBody(rb);
    } else {
        world.removeCollisionObject(e.object.get());
    }
    for (Part& p : e.parts) {
        p.collider->inWorld_ = false;
    }
}

void PhysicsWorld::Impl::DropPairsOf(const Collider* c) {
    auto involves = [c](const PairRecord& r) { return r.a == c || r.b == c; };
    std::erase_if(prevTriggerPairs, involves);
    std::erase_if(prevContactPairs, involves);
    std::erase_if(triggerPairs, involves);
    std::erase_if(contactPairs, involves);
}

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
        n += e->body && e->rigid() ? 1 : 0;
    }
    return n;
}

std::span<const ContactEvent> PhysicsWorld::events() const {
    return impl_->events;
}

// --- membership --------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.registered_) {
        return;
    }
    c.registered_ = true;
    if (c.physicsId_ == 0) {
        c.physicsId_ = impl_->nextColliderId++;
    }
    impl_->objects[&c.gameObject()].colliders.push_back(&c);
    Rebuild(c.gameObject());
}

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
    Rebuild(b.gameObject());
    b.entry_ = nullptr;
}

void PhysicsWorld::Rebuild(GameObject& go) {
    Impl& I = *impl_;
    for (size_t i = I.entries.size(); i-- > 0;) {
        if (I.entries[i]->go == &go) {
            I.RemoveEntry(*I.entries[i]);
            I.entries.erase(I.entries.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    auto it = I.objects.find(&go);
    if (it == I.objects.end()) {
        return;
    }
    detail::ObjectRecord& rec = it->second;
    if (rec.colliders.empty() && !rec.body) {
        I.objects.erase(it);
        return;
    }
    if (!FinitePose(go)) {
        bool warned = false;
        for (Collider* c : rec.colliders) {
            warned = warned || c->warnedBadShape_;
            c->warnedBadShape_ = true;
        }
        if (!warned) {
            Log::Warning("PhysicsWorld: " + go.name() + " has a non-finite transform; kept out of physics");
        }
        return;
    }
    const btTransform pose = PoseOf(go);
    const uint64_t version = go.transform().version();
    Rigidbody* rb = rec.body;
    std::unique_ptr<PhysicsEntry> bodyEntry;
    if (rb) {
        bodyEntry = std::make_unique<PhysicsEntry>();
        bodyEntry->kind = rb->isKinematic() ? EntryKind::Kinematic : EntryKind::Dynamic;
        bodyEntry->body = rb;
        bodyEntry->detect = rb->detectCollisions();
    }
    std::vector<std::unique_ptr<PhysicsEntry>> created;
    for (Collider* c : rec.colliders) {
        Part part;
        part.collider = c;
        const char* why = nullptr;
        auto* cc = dynamic_cast<CharacterController*>(c);
        const bool onBody = rb && !c->isTrigger() && !cc;
        if (detail::ComputeGeometry(*c, part.geom, why)) {
            part.shape = detail::MakeShape(part, onBody && !rb->isKinematic());
            if (!part.shape) {
                why = "a triangle mesh cannot move with a dynamic body (make it convex)";
            }
        }
        if (!part.shape) {
            if (!c->warnedBadShape_) {
                c->warnedBadShape_ = true;
                Log::Warning("PhysicsWorld: collider on " + go.name() + " kept out of physics: " + why);
            }
            continue;
        }
        part.shape->setUserPointer(c);
        const btTransform offset(btQuaternion::getIdentity(), ToBt(part.geom.offset));
        if (onBody) {
            part.local = offset;
            bodyEntry->parts.push_back(std::move(part));
            continue;
        }
        auto e = std::make_unique<PhysicsEntry>();
        e->kind = cc ? EntryKind::Character : rb ? EntryKind::Kinematic : EntryKind::Static;
        e->character = cc;
        e->trigger = c->isTrigger() && !cc;
        e->detect = rb ? rb->detectCollisions() : true;
        e->offset = offset;
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(part.shape.get());
        int flags = obj->getCollisionFlags();
        if (e->kind == EntryKind::Static) {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
        } else {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            obj->setActivationState(DISABLE_DEACTIVATION);
        }
        if (e->trigger) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        obj->setCollisionFlags(flags);
        obj->setWorldTransform(pose * offset);
        e->object = std::move(obj);
        e->parts.push_back(std::move(part));
        created.push_back(std::move(e));
    }
    if (bodyEntry) {
        PhysicsEntry& e = *bodyEntry;
        btCollisionShape* shape = nullptr;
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
        body->setWorldTransform(pose);
        body->setInterpolationWorldTransform(pose);
        if (dynamic) {
            body->setLinearVelocity(ToBt(rb->pendingVelocity_));
            body->setAngularVelocity(ToBt(rb->pendingAngularVelocity_));
        }
        e.object = std::move(body);
        rb->entry_ = &e;
        e.hasRiders = !created.empty();
        created.insert(created.begin(), std::move(bodyEntry));
    }
    for (auto& e : created) {
        e->id = I.nextEntryId++;
        e->go = &go;
        e->lastVersion = version;
        e->lastScale = go.transform().lossyScale();
        e->lastPosition = go.transform().position();
        e->object->setUserPointer(e.get());
        I.AddToWorld(*e);
        for (Part& p : e->parts) {
            p.collider->inWorld_ = true;
        }
        I.entries.push_back(std::move(e));
    }
}

// --- stepping ----------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    Impl& I = *impl_;
    if (Transform::changeCount() == I.syncedChangeCount) {
        return;
    }
    std::vector<GameObject*> rescale;
    for (auto& ep : I.entries) {
        PhysicsEntry& e = *ep;
        const Transform& t = e.go->transform();
        const uint64_t v = t.version();
        if (v == e.lastVersion) {
            continue;
        }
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
        if (e.character == nullptr && t.lossyScale() != e.lastScale) {
            if (std::find(rescale.begin(), rescale.end(), e.go) == rescale.end()) {
                rescale.push_back(e.go);
            }
            continue;
        }
        const btTransform pose = PoseOf(*e.go) * e.offset;
        btCollisionObject* o = e.object.get();
        if (btRigidBody* rb = e.rigid()) {
            rb->setWorldTransform(pose);
            rb->setInterpolationWorldTransform(pose);
            if (e.kind == EntryKind::Kinematic) {
                const glm::vec3 p = t.position();
                rb->setLinearVelocity(ToBt((p - e.lastPosition) / I.lastDt));
            }
            rb->activate(true);
        } else {
            o->setWorldTransform(pose);
        }
        e.lastPosition = t.position();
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
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        return;
    }
    I.inStep = true;
    I.lastDt = dt;
    for (auto& ep : I.entries) {
        if (ep->kind == EntryKind::Kinematic && ep->body &&
            ep->go->transform().version() == ep->lastVersion) {
            // A kinematic body not moved since the last step has stopped; moved ones get their
            // velocity from the move in the sync.
            ep->rigid()->setLinearVelocity(btVector3(0, 0, 0));
        }
    }
    SyncTransforms();
    I.world.stepSimulation(dt, 0);

    bool childMoved = false;
    for (auto& ep : I.entries) {
        PhysicsEntry& e = *ep;
        if (e.kind != EntryKind::Dynamic) {
            continue;
        }
        const btRigidBody* rb = e.rigid();
        if (!rb->isActive()) {
            continue;
        }
        const btTransform& w = rb->getWorldTransform();
        Transform& t = e.go->transform();
        t.SetPositionAndRotation(ToGlm(w.getOrigin()), ToGlm(w.getRotation()));
        e.lastVersion = t.version();
        e.lastPosition = ToGlm(w.getOrigin());
        childMoved = childMoved || e.hasRiders || !e.go->children().empty();
    }
    // Children of moved bodies (and triggers riding on them) are synced next time.
    if (!childMoved) {
        I.syncedChangeCount = Transform::changeCount();
    }
    GatherEvents();
    I.inStep = false;
    DeliverEvents();
}

} // namespace engine
