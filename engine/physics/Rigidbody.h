#pragma once
// A simulated body for the colliders on its object.
//
//   auto* rb = go->AddComponent<Rigidbody>(RigidbodyDef{.mass = 70});
//   rb->AddForce(dir * 10.0f, ForceMode::Impulse);
//   rb->SetKinematic(true);            // follows its transform, pushes dynamic bodies
//
// Dynamic bodies write their pose back to the transform after each fixed step; setting the
// transform of a dynamic body teleports it. Non-trigger colliders on the same object form the
// body's shape; a body without colliders still falls but touches nothing.
// Non-finite inputs (forces, velocities, masses) are ignored with a warning.
#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

namespace detail {
struct PhysicsEntry;
}

enum class ForceMode : uint8_t {
    Force,          // newtons, over the next step
    Acceleration,   // m/s^2 over the next step, whatever the mass
    Impulse,        // N*s, at once
    VelocityChange, // m/s, at once, whatever the mass
};

struct RigidbodyConstraints {
    enum : uint32_t {
        None = 0,
        FreezePositionX = 1u << 1,
        FreezePositionY = 1u << 2,
        FreezePositionZ = 1u << 3,
        FreezeRotationX = 1u << 4,
        FreezeRotationY = 1u << 5,
        FreezeRotationZ = 1u << 6,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };
};

struct RigidbodyDef {
    float mass = 1.0f;         // kg, > 0
    float drag = 0.0f;         // linear damping per second, >= 0
    float angularDrag = 0.05f; // angular damping per second, >= 0
    bool useGravity = true;
    bool isKinematic = false;
    bool detectCollisions = true;
    bool canSleep = true;
    uint32_t constraints = RigidbodyConstraints::None;
};
template <class V> void visit(RigidbodyDef& r, V& v) {
    v("mass", r.mass);
    v("drag", r.drag);
    v("angularDrag", r.angularDrag);
    v("useGravity", r.useGravity);
    v("isKinematic", r.isKinematic);
    v("detectCollisions", r.detectCollisions);
    v("canSleep", r.canSleep);
    v("constraints", r.constraints);
}

class Rigidbody : public Component {
public:
    explicit Rigidbody(const RigidbodyDef& def = {});
    ~Rigidbody() override;

    float mass() const { return def_.mass; }
    // Non-positive or non-finite masses are refused with a warning.
    void SetMass(float mass);
    float drag() const { return def_.drag; }
    void SetDrag(float drag);
    float angularDrag() const { return def_.angularDrag; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return def_.useGravity; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return def_.isKinematic; }
    void SetKinematic(bool kinematic);
    // Off: the body's colliders neither collide nor answer queries.
    bool detectCollisions() const { return def_.detectCollisions; }
    void SetDetectCollisions(bool detect);
    uint32_t constraints() const { return def_.constraints; }
    void SetConstraints(uint32_t constraints);
    bool canSleep() const { return def_.canSleep; }
    void SetCanSleep(bool canSleep);

    // World-space velocities (zero for a kinematic body or one outside the world).
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const; // radians per second
    void SetAngularVelocity(const glm::vec3& w);

    // Forces act at the centre of mass (the object's origin); kinematic bodies ignore them.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                            ForceMode mode = ForceMode::Force);
    // Pushes away from `position` with `force` scaled by (1 - distance / radius); nothing beyond
    // the radius; a radius of 0 applies the full force at any distance. The explosion point is
    // lowered by `upwardsModifier`, which lifts bodies.
    void AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    bool Finite(const glm::vec3& v, const char* what) const;
    void PushSettings();

    RigidbodyDef def_;
    detail::PhysicsEntry* entry_ = nullptr; // set by the world while the body is in it
    glm::vec3 pendingVelocity_{0.0f};
    glm::vec3 pendingAngularVelocity_{0.0f};
    bool registered_ = false;
};

} // namespace engine
