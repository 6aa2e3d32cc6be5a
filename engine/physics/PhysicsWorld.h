#pragma once
// The scene's physics: a Bullet world behind this API, stepped at the clock's fixed step.
//
//   PhysicsWorld& physics = PhysicsWorld::Get(scene);      // created on first use
//   RaycastHit hit;
//   if (physics.Raycast(origin, dir, hit, 100.0f, LayerBit(kZombieLayer))) { ... }
//   std::array<RaycastHit, 8> buf;
//   int n = physics.RaycastNonAlloc(origin, dir, buf, len, mask);   // sorted, no allocation
//
// Each fixed step (after the components' FixedUpdate): colliders that moved are synced from
// their transforms, Bullet steps once, dynamic bodies write their pose back, and the step's
// contact and trigger events are handed to the components of both objects (OnTriggerEnter,
// OnTriggerExit, OnCollisionEnter), in a fixed order (by the colliders' creation order). Game
// code may destroy or deactivate objects in those callbacks; events to destroyed colliders are
// dropped. A collider that leaves the world gets no exit event. A trigger overlap is only tested
// while one of the two objects has a component that may hear it (Component::mayHearContacts):
// nothing else reports it, in the hooks or in events(), and a component added during an overlap
// hears it enter at the next step.
//
// Queries look at every layer but "Ignore Raycast" unless given a mask. A direction needs not be unit length;
// a zero or non-finite direction or origin, a non-positive or NaN distance or radius, and a mask of 0 answer
// "no hit" (non-finite input also logs one warning per world). Rays and casts starting inside a shape do not
// report it.
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/SceneSystem.h"

#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class Scene;
class Collider;
class Rigidbody;
class CharacterController;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

class PhysicsWorld : public SceneSystem {
public:
    // The scene's world, added to the scene on first use.
    static PhysicsWorld& Get(Scene& scene);
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Settings.
    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& g);
    // Whether two layers collide (symmetric; all pairs do by default). Queries ignore it.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool GetLayerCollision(int layerA, int layerB) const;
    // What QueryTriggers::UseGlobal means (true: queries see triggers).
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    // Ray casts. Raycast: the nearest hit, false when none. RaycastAll: every hit, nearest first
    // (clears `out`). RaycastNonAlloc: the nearest min(hits, results.size()) hits, nearest
    // first; returns how many were written.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                 float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
                 QueryTriggers triggers = QueryTriggers::UseGlobal);
    void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<RaycastHit>& out,
                    float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
                    QueryTriggers triggers = QueryTriggers::UseGlobal);
    int RaycastNonAlloc(const glm::vec3& origin, const glm::vec3& direction, std::span<RaycastHit> results,
                        float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::UseGlobal);

    // Sphere casts: a sphere of `radius` swept from `origin`; `distance` is how far it went.
    // Shapes the sphere overlaps at the start are left out of SphereCast and reported with
    // distance 0 (and the origin as point) by SphereCastAll.
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                    float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
                    QueryTriggers triggers = QueryTriggers::UseGlobal);
    void SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                       std::vector<RaycastHit>& out, float maxDistance = kInfinity,
                       LayerMask mask = kDefaultRaycastLayers,
                       QueryTriggers triggers = QueryTriggers::UseGlobal);

    // Colliders whose shape touches the sphere, in creation order. OverlapSphere clears `out`;
    // the NonAlloc form writes at most results.size() and returns the count.
    void OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                       LayerMask mask = kDefaultRaycastLayers,
                       QueryTriggers triggers = QueryTriggers::UseGlobal);
    int OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::span<Collider*> results,
                              LayerMask mask = kDefaultRaycastLayers,
                              QueryTriggers triggers = QueryTriggers::UseGlobal);
    bool CheckSphere(const glm::vec3& center, float radius, LayerMask mask = kDefaultRaycastLayers,
                     QueryTriggers triggers = QueryTriggers::UseGlobal);

    // The events of the last fixed step, in delivery order.
    std::span<const ContactEvent> events() const;

    // One step of `dt` seconds (what FixedStep runs); for tools and tests that drive physics
    // without frames.
    void Step(float dt);
    // Re-reads every moved static or kinematic collider from its transform (queries and steps do
    // this themselves).
    void SyncTransforms();

    size_t colliderCount() const;
    size_t bodyCount() const;
    // Entries kept for objects that left the world (disabled, deactivated), so that coming back
    // reuses their Bullet objects; a few per object at most, freed with their components.
    size_t parkedCount() const;

    // SceneSystem.
    void FixedStep(float dt) override;
    void OnComponentDestroyed(Component& c) override;

    struct Impl;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    // Membership, called by the components' OnEnable/OnDisable and setters.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    void Rebuild(GameObject& object);
    uint8_t MoveCharacter(CharacterController& cc, const glm::vec3& motion);
    void GatherEvents();
    void DeliverEvents();
    bool PrepareQuery(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
                      glm::vec3& unitDir, float& length);

    Scene& scene_;
    std::unique_ptr<Impl> impl_;
    bool queriesHitTriggers_ = true;
};

} // namespace engine
