/*
 * Lays out one deterministic arena with shared functions and feeds it to two builders, so both
 * simulations start from the same positions and use the same mass and steering law. On the engine
 * side, BuildEngineScene fills a scene the caller owns, and a component on every zombie applies
 * the steering force in FixedUpdate. On the Bullet side, RawWorld owns its bodies and applies the
 * same force in Step just before advancing the world. A size, mass or flag changed on one side
 * must be changed on the other, or the two timings no longer compare equal work.
 */
#pragma once
// The horde arena used by the physics benchmarks: a floor, 2,000 static boxes around an open
// centre and a ring of capsule "zombies" steered towards the middle. Built either through the
// engine's scene and components or with bare Bullet calls, so the two can be timed side by side.
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <memory>
#include <vector>

namespace arena {

constexpr int kBoxes = 2000;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kRaysPerStep = 101;
constexpr float kMass = 70.0f;
constexpr float kCapsuleRadius = 0.4f;
constexpr float kCapsuleCylinder = 1.0f;

// Box centres: a 3 m grid skipping a 30 m circle around the origin.
inline std::vector<glm::vec3> BoxPositions() {
    std::vector<glm::vec3> out;
    // The loop runs until 2,000 boxes are kept, not over a fixed number of cells, because skipped
    // cells add nothing. It walks 61 columns per row, x from -90 to 90, and ends in row 37 at x
    // -54, z 21.
    for (int i = 0; static_cast<int>(out.size()) < kBoxes; ++i) {
        const float x = -90.0f + static_cast<float>(i % 61) * 3.0f;
        const float z = -90.0f + static_cast<float>(i / 61) * 3.0f;
        // Compares squared distances, so no root is needed; a cell exactly 30 m out, such as (18,
        // 24), passes the test and would be kept.
        if (x * x + z * z < 900.0f) {
            continue;
        }
        out.emplace_back(x, 0.5f, z);
    }
    return out;
}

// Spreads `count` bodies evenly by angle and cycles the radius through 15, 17, 19, 21 and 23 m,
// which keeps them inside the cleared circle. The height 0.9 is half of the 1.8 m capsule, so the
// feet start on the floor at y 0. `count` must not be zero.
inline glm::vec3 ZombieStart(int k, int count) {
    const float a = static_cast<float>(k) * 2.0f * 3.14159265358979f / static_cast<float>(count);
    const float r = 15.0f + static_cast<float>(k % 5) * 2.0f;
    return {r * std::cos(a), 0.9f, r * std::sin(a)};
}

// Steering force for a body at `p` moving at `v`: towards 3 m/s at the centre, on the ground plane.
inline glm::vec3 SteeringForce(const glm::vec3& p, const glm::vec3& v) {
    glm::vec3 to(-p.x, 0.0f, -p.z);
    const float d = std::sqrt(to.x * to.x + to.z * to.z);
    // The 1.5 m cut-off makes bodies brake near the centre and also keeps the division away from d
    // = 0.
    const glm::vec3 desired = d < 1.5f ? glm::vec3(0.0f) : to / d * 3.0f;
    // The force is mass times five times the velocity error. A body at rest far out gets 3 * 350 =
    // 1050 N, or 15 m/s² for 70 kg. The y part stays zero, so gravity acts unopposed.
    return (desired - glm::vec3(v.x, 0.0f, v.z)) * (kMass * 5.0f);
}

// Ray r of step s, from the centre outwards.
inline void Ray(int step, int r, glm::vec3& from, glm::vec3& to) {
    // With r from 0 to 100 the rays fan out over 6.28 radians, almost a full turn, and each step
    // rotates the fan by 0.01 so that successive steps do not repeat the same queries.
    const float a = 0.01f * static_cast<float>(step) + 0.0628f * static_cast<float>(r);
    from = {0.0f, 1.2f, 0.0f};
    to = {50.0f * std::cos(a), 1.0f, 50.0f * std::sin(a)};
}

// --- through the engine ------------------------------------------------------------------------

struct Steering : engine::Component {
    engine::Rigidbody* body = nullptr;
    // Looked up once and then used without a null check, so the object needs its Rigidbody before
    // this runs; BuildEngineScene adds it ahead of Steering.
    void Awake() override { body = GetComponent<engine::Rigidbody>(); }
    void FixedUpdate() override { body->AddForce(SteeringForce(transform().position(), body->velocity())); }
};

inline void BuildEngineScene(engine::Scene& scene, int zombies) {
    using namespace engine;
    GameObject* floor = scene.CreateObject("floor");
    floor->transform().SetPosition({0, -1, 0});
    floor->AddComponent<BoxCollider>(BoxColliderDef{.size = {200, 2, 200}});
    for (const glm::vec3& p : BoxPositions()) {
        GameObject* box = scene.CreateObject("box");
        box->transform().SetPosition(p);
        box->AddComponent<BoxCollider>();
    }
    for (int k = 0; k < zombies; ++k) {
        GameObject* z = scene.CreateObject("zombie");
        z->transform().SetPosition(ZombieStart(k, zombies));
        z->AddComponent<CapsuleCollider>(
            CapsuleColliderDef{.radius = kCapsuleRadius, .height = kCapsuleCylinder + 2.0f * kCapsuleRadius});
        // Sleeping is off so that bodies that have come to rest still cost a full update, and
        // frozen rotation keeps the capsules upright. RawWorld sets the same two behaviours by
        // hand.
        z->AddComponent<Rigidbody>(RigidbodyDef{
            .mass = kMass, .canSleep = false, .constraints = RigidbodyConstraints::FreezeRotation});
        z->AddComponent<Steering>();
    }
}

// --- bare Bullet -------------------------------------------------------------------------------

struct RawWorld {
    // Declaration order matters: the dispatcher and the world keep pointers to the members above
    // them, and destruction runs in reverse. The shapes come before the bodies that point at them,
    // so they outlive those bodies.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet takes half extents, so this is a 200 by 2 by 200 slab; centred at y -1, its top lies
    // at y 0.
    btBoxShape floorShape{btVector3(100, 1, 100)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btCapsuleShape capsuleShape{kCapsuleRadius, kCapsuleCylinder};
    std::vector<std::unique_ptr<btRigidBody>> statics;
    std::vector<std::unique_ptr<btRigidBody>> zombies;

    explicit RawWorld(int count) {
        world.setGravity(btVector3(0, -9.81f, 0));
        auto addStatic = [&](btCollisionShape* shape, const btVector3& p) {
            // Zero mass makes the body static. With no motion state, the start transform in the
            // info places the body.
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
            info.m_startWorldTransform.setOrigin(p);
            statics.push_back(std::make_unique<btRigidBody>(info));
            world.addRigidBody(statics.back().get());
        };
        addStatic(&floorShape, btVector3(0, -1, 0));
        for (const glm::vec3& p : BoxPositions()) {
            addStatic(&boxShape, btVector3(p.x, p.y, p.z));
        }
        btVector3 inertia;
        // All zombies share one shape and mass, so the inertia is computed once and reused for
        // each.
        capsuleShape.calculateLocalInertia(kMass, inertia);
        for (int k = 0; k < count; ++k) {
            const glm::vec3 p = ZombieStart(k, count);
            btRigidBody::btRigidBodyConstructionInfo info(kMass, nullptr, &capsuleShape, inertia);
            info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
            zombies.push_back(std::make_unique<btRigidBody>(info));
            btRigidBody* b = zombies.back().get();
            b->setAngularFactor(0.0f);
            b->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(b);
        }
    }
    // The body vectors are destroyed before the world, so every body is removed here first;
    // otherwise the world would be torn down holding pointers to freed bodies.
    ~RawWorld() {
        for (auto& b : zombies) {
            world.removeRigidBody(b.get());
        }
        for (auto& b : statics) {
            world.removeRigidBody(b.get());
        }
    }
    // Bullet clears applied forces at the end of a step, so the steering is worked out again for
    // each zombie on every call.
    void Step() {
        for (auto& b : zombies) {
            const btVector3& p = b->getWorldTransform().getOrigin();
            const btVector3& v = b->getLinearVelocity();
            const glm::vec3 f = SteeringForce({p.x(), p.y(), p.z()}, {v.x(), v.y(), v.z()});
            b->applyCentralForce(btVector3(f.x, f.y, f.z));
        }
        // The elapsed time equals the fixed step, so each call advances exactly one substep, with
        // no leftover time to interpolate.
        world.stepSimulation(kStep, 1, kStep);
    }
    bool Raycast(const glm::vec3& from, const glm::vec3& to) {
        const btVector3 a(from.x, from.y, from.z);
        const btVector3 b(to.x, to.y, to.z);
        btCollisionWorld::ClosestRayResultCallback cb(a, b);
        world.rayTest(a, b, cb);
        return cb.hasHit();
    }
};

} // namespace arena
