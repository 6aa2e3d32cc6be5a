/*
 * Keeps the wanted settings in def_ and forwards them to a Bullet body when the world has given
 * this component one through entry_. Setters store the value first, then either push it to the
 * live body or, where the kind or collision detection of the entry changes, have the world rebuild
 * the object. Velocities live in Bullet while the body is dynamic and in the pending fields while
 * a non-kinematic body has no dynamic entry, so they can be set before it joins the world. Forces
 * have no such store: without a dynamic entry they are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/log/Log.h"
#include "engine/physics/detail/PhysicsInternal.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace engine {

using detail::ToBt;
using detail::ToGlm;

namespace {
// Null without an entry and for kinematic entries too, so callers need one test before simulating.
// The downcast relies on dynamic entries holding a btRigidBody.
btRigidBody* Dynamic(detail::PhysicsEntry* e) {
    return e && e->kind == detail::EntryKind::Dynamic ? static_cast<btRigidBody*>(e->object.get()) : nullptr;
}
// NaN and infinity fail as well as negatives; a bare f >= 0 would let infinity through.
bool NonNegative(float f) {
    return std::isfinite(f) && f >= 0.0f;
}
} // namespace

// Bad values are replaced, not refused, since a component must start with settings Bullet can use.
// One bad drag resets both: drag -1 with angularDrag 0.3 ends as 0 and 0.05.
Rigidbody::Rigidbody(const RigidbodyDef& def) : def_(def) {
    if (!(std::isfinite(def_.mass) && def_.mass > 0.0f)) {
        Log::Warning("Rigidbody: mass must be positive; using 1");
        def_.mass = 1.0f;
    }
    if (!NonNegative(def_.drag) || !NonNegative(def_.angularDrag)) {
        Log::Warning("Rigidbody: drag must be zero or positive; using defaults");
        def_.drag = 0.0f;
        def_.angularDrag = 0.05f;
    }
}

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    // Get creates the world if the scene has none yet; OnDisable only looks it up, so leaving
    // never creates one.
    PhysicsWorld::Get(scene()).AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (auto* w = scene().GetSystem<PhysicsWorld>()) {
        // Read the velocities before RemoveBody, while entry_ still leads to the live body;
        // afterwards velocity() answers from these copies.
        if (btRigidBody* rb = Dynamic(entry_)) {
            pendingVelocity_ = ToGlm(rb->getLinearVelocity());
            pendingAngularVelocity_ = ToGlm(rb->getAngularVelocity());
        }
        w->RemoveBody(*this);
    }
}

bool Rigidbody::Finite(const glm::vec3& v, const char* what) const {
    if (detail::Finite(v)) {
        return true;
    }
    Log::Warning(std::string("Rigidbody: non-finite ") + what + " ignored on " + gameObject().name());
    return false;
}

// Without an entry nothing is pushed and def_ alone carries the change. The activate call wakes a
// sleeping body, which would otherwise not react to, say, gravity being switched on.
void Rigidbody::PushSettings() {
    if (entry_) {
        if (auto* w = scene().GetSystem<PhysicsWorld>()) {
            detail::ApplyBodySettings(*entry_, ToBt(w->gravity()));
            if (auto* rb = Dynamic(entry_)) {
                rb->activate(true);
            }
        }
    }
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated "finite and positive" so that NaN, for which every comparison is false,
    // is refused too. The old mass stays in force.
    if (!(std::isfinite(mass) && mass > 0.0f)) {
        Log::Warning("Rigidbody: mass must be positive; kept " + std::to_string(def_.mass));
        return;
    }
    def_.mass = mass;
    PushSettings();
}
void Rigidbody::SetDrag(float drag) {
    if (!NonNegative(drag)) {
        Log::Warning("Rigidbody: drag must be zero or positive");
        return;
    }
    def_.drag = drag;
    PushSettings();
}
void Rigidbody::SetAngularDrag(float drag) {
    if (!NonNegative(drag)) {
        Log::Warning("Rigidbody: angular drag must be zero or positive");
        return;
    }
    def_.angularDrag = drag;
    PushSettings();
}
void Rigidbody::SetUseGravity(bool use) {
    def_.useGravity = use;
    PushSettings();
}
void Rigidbody::SetConstraints(uint32_t constraints) {
    def_.constraints = constraints;
    PushSettings();
}
void Rigidbody::SetCanSleep(bool canSleep) {
    def_.canSleep = canSleep;
    PushSettings();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == def_.isKinematic) {
        return;
    }
    // Set before Rebuild, so the flag already has its new value while the object's entries are
    // remade.
    def_.isKinematic = kinematic;
    if (kinematic) {
        pendingVelocity_ = glm::vec3(0.0f);
        pendingAngularVelocity_ = glm::vec3(0.0f);
    }
    if (registered_) {
        if (auto* w = scene().GetSystem<PhysicsWorld>()) {
            w->Rebuild(gameObject());
            // Cleared a second time so that no velocity stored during the rebuild survives to
            // reappear when the body turns dynamic again.
            if (kinematic) {
                pendingVelocity_ = glm::vec3(0.0f);
                pendingAngularVelocity_ = glm::vec3(0.0f);
            }
        }
    }
}

void Rigidbody::SetDetectCollisions(bool detect) {
    if (detect == def_.detectCollisions) {
        return;
    }
    def_.detectCollisions = detect;
    // Detection is a property of the entry itself, hence a rebuild instead of PushSettings. An
    // unregistered body just keeps the flag.
    if (registered_) {
        if (auto* w = scene().GetSystem<PhysicsWorld>()) {
            w->Rebuild(gameObject());
        }
    }
}

glm::vec3 Rigidbody::velocity() const {
    if (btRigidBody* rb = Dynamic(entry_)) {
        return ToGlm(rb->getLinearVelocity());
    }
    // A non-kinematic body without a dynamic entry reports its stored velocity, which is the last
    // one set or the one saved by OnDisable.
    return def_.isKinematic ? glm::vec3(0.0f) : pendingVelocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (!Finite(v, "velocity")) {
        return;
    }
    // A live body takes the value at once and is woken, as a sleeping one would not move. A
    // kinematic body ignores the call.
    if (btRigidBody* rb = Dynamic(entry_)) {
        rb->setLinearVelocity(ToBt(v));
        rb->activate(true);
    } else if (!def_.isKinematic) {
        pendingVelocity_ = v;
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (btRigidBody* rb = Dynamic(entry_)) {
        return ToGlm(rb->getAngularVelocity());
    }
    return def_.isKinematic ? glm::vec3(0.0f) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (!Finite(w, "angular velocity")) {
        return;
    }
    if (btRigidBody* rb = Dynamic(entry_)) {
        rb->setAngularVelocity(ToBt(w));
        rb->activate(true);
    } else if (!def_.isKinematic) {
        pendingAngularVelocity_ = w;
    }
}

namespace {
// Turns any mode into what Bullet takes: a force (over the step) or an impulse (now).
void Apply(btRigidBody& rb, const glm::vec3& value, ForceMode mode, float mass, const btVector3* relPos) {
    // relPos is the offset from the centre of mass in world axes; null applies the push at the
    // centre, without spin. The per-mass modes multiply by mass and fall through: an Acceleration
    // of 10 on a mass of 70 becomes a force of 700.
    btVector3 v = ToBt(value);
    switch (mode) {
    case ForceMode::Acceleration:
        v *= mass;
        [[fallthrough]];
    case ForceMode::Force:
        if (relPos) {
            rb.applyForce(v, *relPos);
        } else {
            rb.applyCentralForce(v);
        }
        break;
    case ForceMode::VelocityChange:
        v *= mass;
        [[fallthrough]];
    case ForceMode::Impulse:
        if (relPos) {
            rb.applyImpulse(v, *relPos);
        } else {
            rb.applyCentralImpulse(v);
        }
        break;
    }
    rb.activate(true);
}
} // namespace

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!Finite(force, "force")) {
        return;
    }
    if (btRigidBody* rb = Dynamic(entry_)) {
        Apply(*rb, force, mode, def_.mass, nullptr);
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!Finite(torque, "torque")) {
        return;
    }
    btRigidBody* rb = Dynamic(entry_);
    if (!rb) {
        return;
    }
    btVector3 t = ToBt(torque);
    const bool perMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    if (perMass) {
        // Angular acceleration: scale by the inertia so every body turns the same.
        const btVector3 invI = rb->getInvInertiaDiagLocal();
        // An inverse inertia of 0 means the body cannot turn about that axis, so the component
        // becomes 0 instead of a division by zero.
        t = btVector3(invI.x() > 0 ? t.x() / invI.x() : 0, invI.y() > 0 ? t.y() / invI.y() : 0,
                      invI.z() > 0 ? t.z() / invI.z() : 0);
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        rb->applyTorque(t);
    } else {
        rb->applyTorqueImpulse(t);
    }
    rb->activate(true);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
    if (!Finite(force, "force") || !Finite(position, "force position")) {
        return;
    }
    if (btRigidBody* rb = Dynamic(entry_)) {
        // Bullet wants the lever arm, not the world point.
        const btVector3 rel = ToBt(position) - rb->getCenterOfMassPosition();
        Apply(*rb, force, mode, def_.mass, &rel);
    }
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    // Finite logs its own warning, so a bad position is reported twice, a bad number once.
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) ||
        !Finite(position, "explosion position")) {
        Log::Warning("Rigidbody: explosion with non-finite values ignored on " + gameObject().name());
        return;
    }
    btRigidBody* rb = Dynamic(entry_);
    if (!rb) {
        return;
    }
    const glm::vec3 body = ToGlm(rb->getCenterOfMassPosition());
    const glm::vec3 source = position - glm::vec3(0.0f, upwardsModifier, 0.0f);
    // Range and falloff use the true explosion point; only the direction uses the lowered source,
    // so upwardsModifier tilts the push without weakening it.
    const float distance = glm::length(body - position);
    if (radius > 0.0f && distance > radius) {
        return;
    }
    // With force 500, radius 10 and distance 4 the falloff is 0.6 and the push 300. A negative
    // radius acts like 0: full force at any distance.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    glm::vec3 dir = body - source;
    const float len = glm::length(dir);
    // A body sitting on the source has no direction to normalise and is pushed straight up.
    dir = len > 1e-6f ? dir / len : glm::vec3(0.0f, 1.0f, 0.0f);
    Apply(*rb, dir * (force * falloff), mode, def_.mass, nullptr);
}

void Rigidbody::Sleep() {
    if (btRigidBody* rb = Dynamic(entry_)) {
        // Velocities are zeroed first so the body does not resume its old motion on waking. The
        // forced state also applies to bodies with canSleep off, where Bullet's ordinary state
        // setter would be ignored.
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
        rb->forceActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (btRigidBody* rb = Dynamic(entry_)) {
        // Restores the state canSleep asks for, and the cleared timer makes the body earn its next
        // sleep from zero.
        rb->forceActivationState(def_.canSleep ? ACTIVE_TAG : DISABLE_DEACTIVATION);
        rb->setDeactivationTime(0);
    }
}

bool Rigidbody::IsSleeping() const {
    if (btRigidBody* rb = Dynamic(entry_)) {
        // A body that is merely about to fall asleep still counts as awake.
        return rb->getActivationState() == ISLAND_SLEEPING;
    }
    return false;
}

} // namespace engine
