#pragma once
// A kinematic capsule that moves only when told to, sliding along what it meets.
//
//   auto* cc = player->AddComponent<CharacterController>(CharacterControllerDef{.radius = 0.4f});
//   CollisionFlags f = cc->Move(velocity * dt);   // the caller adds gravity to the motion
//   if (cc->isGrounded()) { ... }
//
// Move sweeps the capsule (never teleports through walls), climbs steps up to `stepOffset`,
// walks slopes up to `slopeLimit` degrees, treats steeper surfaces as walls and keeps
// `skinWidth` metres away from everything. It pushes nothing: bodies in the way stop it, and
// callers apply pushes themselves. Other bodies collide with it as with a moving static shape,
// queries see it and it enters triggers. Scale does not apply to it.
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"

#include <cstdint>

namespace engine {

struct CollisionFlags {
    enum : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
};

struct CharacterControllerDef {
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;      // end to end; raised to 2 * radius when shorter
    float slopeLimit = 45.0f; // degrees
    float stepOffset = 0.3f;  // metres
    float skinWidth = 0.02f;  // metres
    float minMoveDistance = 0.0f;
    LayerMask collisionMask = kAllLayers; // layers it is blocked by (with the layer matrix)
};
template <class V> void visit(CharacterControllerDef& r, V& v) {
    v("center", r.center);
    v("radius", r.radius);
    v("height", r.height);
    v("slopeLimit", r.slopeLimit);
    v("stepOffset", r.stepOffset);
    v("skinWidth", r.skinWidth);
    v("minMoveDistance", r.minMoveDistance);
    v("collisionMask", r.collisionMask);
}

class CharacterController : public Collider {
public:
    explicit CharacterController(const CharacterControllerDef& def = {});

    // Moves by `motion` (world space) and returns where it was blocked (CollisionFlags bits).
    // A non-finite motion, or one while disabled or outside the world, moves nothing.
    uint8_t Move(const glm::vec3& motion);

    bool isGrounded() const { return grounded_; }
    uint8_t collisionFlags() const { return flags_; }
    // Motion actually made by the last Move.
    const glm::vec3& lastMotion() const { return lastMotion_; }
    // lastMotion over the frame's delta time (zero when time stands still).
    glm::vec3 velocity() const;

    const CharacterControllerDef& def() const { return def_; }
    float radius() const { return def_.radius; }
    float height() const { return def_.height; }
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetSlopeLimit(float degrees) { def_.slopeLimit = degrees; }
    void SetStepOffset(float metres) { def_.stepOffset = metres < 0.0f ? 0.0f : metres; }
    void SetSkinWidth(float metres) { def_.skinWidth = metres < 0.0f ? 0.0f : metres; }
    void SetCollisionMask(LayerMask mask) { def_.collisionMask = mask; }

private:
    friend class PhysicsWorld;
    CharacterControllerDef def_;
    bool grounded_ = false;
    uint8_t flags_ = CollisionFlags::None;
    glm::vec3 lastMotion_{0.0f};
};

} // namespace engine
