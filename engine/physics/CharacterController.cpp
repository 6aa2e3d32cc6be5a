// The character controller's moves: depenetrate, step up, slide horizontally, step down.
#include "engine/physics/CharacterController.h"

#include "engine/log/Log.h"
#include "engine/physics/detail/PhysicsInternal.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

using detail::EntryKind;
using detail::PhysicsEntry;
using detail::ToBt;
using detail::ToGlm;

CharacterController::CharacterController(const CharacterControllerDef& def)
    : Collider(ColliderShape::Capsule), def_(def) {
    SetCenter(def.center);
}

void CharacterController::SetRadius(float radius) {
    def_.radius = radius;
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    def_.height = height;
    ShapeChanged();
}

glm::vec3 CharacterController::velocity() const {
    const float dt = scene().clock().deltaTime();
    return dt > 0.0f ? lastMotion_ / dt : glm::vec3(0.0f);
}

uint8_t CharacterController::Move(const glm::vec3& motion) {
    if (!detail::Finite(motion)) {
        Log::Warning("CharacterController: non-finite motion ignored on " + gameObject().name());
        return CollisionFlags::None;
    }
    if (!inWorld() || !isActiveAndEnabled()) {
        return CollisionFlags::None;
    }
    auto* w = scene().GetSystem<PhysicsWorld>();
    return w ? w->MoveCharacter(*this, motion) : static_cast<uint8_t>(CollisionFlags::None);
}

namespace {

constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-6f;

struct SweepResult {
    bool hit = false;
    float fraction = 1.0f;
    glm::vec3 normal{0.0f};
    glm::vec3 point{0.0f};
};

bool Blocks(const PhysicsEntry* e, const PhysicsEntry* self, LayerMask mask) {
    return e && e != self && e->go != self->go && !e->trigger && e->detect && !e->go->destroyed() &&
           InMask(mask, e->go->layer());
}

// Nearest blocking surface along a sweep; surfaces the capsule moves away from (or along) are
// passed through, so touching a floor or a wall never stops a slide.
struct CharacterSweep : btCollisionWorld::ConvexResultCallback {
    const PhysicsEntry* self = nullptr;
    LayerMask mask = kAllLayers;
    btVector3 dir;
    SweepResult result;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsEntry* e = detail::EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return Blocks(e, self, mask);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Grazing hits (within about 3 degrees of the motion) come from shapes the capsule
        // already touches; they must not stop a slide.
        if (n.dot(dir) > -0.05f) {
            return m_closestHitFraction;
        }
        if (r.m_hitFraction < result.fraction || !result.hit) {
            result.hit = true;
            result.fraction = r.m_hitFraction;
            result.normal = glm::normalize(ToGlm(n));
            result.point = ToGlm(r.m_hitPointLocal);
            m_closestHitFraction = r.m_hitFraction;
        }
        return m_closestHitFraction;
    }
};

struct Pusher : btCollisionWorld::ContactResultCallback {
    const PhysicsEntry* self = nullptr;
    LayerMask mask = kAllLayers;
    btVector3 push{0, 0, 0};
    float deepest = 0.0f;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsEntry* e = detail::EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return Blocks(e, self, mask);
    }
    btScalar addSingleResult(btManifoldPoint& pt, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float d = pt.getDistance();
        if (d >= 0.0f) {
            return 0;
        }
        // The normal points from object 1 towards object 0.
        const btVector3 n =
            w0->getCollisionObject() == self->object.get() ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
        if (-d > deepest) {
            deepest = -d;
            push = n * -d;
        }
        return 0;
    }
};

// Straight-down ray for the face under a contact point, skipping the controller itself.
struct DownRay : btCollisionWorld::ClosestRayResultCallback {
    DownRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    const PhysicsEntry* self = nullptr;
    LayerMask mask = kAllLayers;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(detail::EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), self,
                      mask);
    }
};

} // namespace

uint8_t PhysicsWorld::MoveCharacter(CharacterController& cc, const glm::vec3& motion) {
    Impl& I = *impl_;
    PhysicsEntry* self = nullptr;
    for (auto& e : I.entries) {
        if (e->character == &cc) {
            self = e.get();
            break;
        }
    }
    if (!self) {
        return CollisionFlags::None;
    }
    SyncTransforms();
    const detail::ShapeGeometry& g = self->parts[0].geom;
    btCapsuleShape shape(g.radius, 2.0f * g.halfHeight);
    const auto& def = cc.def();
    const LayerMask mask = def.collisionMask & I.layerMatrix[cc.gameObject().layer()];
    const float skin = std::max(def.skinWidth, 0.001f);
    const float minDot = std::cos(glm::radians(std::clamp(def.slopeLimit, 0.0f, 90.0f)));
    Transform& t = cc.transform();
    const glm::vec3 start = t.position() + t.rotation() * g.offset;
    glm::vec3 pos = start;
    uint8_t flags = CollisionFlags::None;

    auto place = [&](const glm::vec3& p) {
        self->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(p)));
    };
    // Sweeps `len` along the unit `dir` plus the skin, so that a stop leaves the skin as a gap;
    // `travel` is how far the capsule may go (0..len).
    auto sweep = [&](const glm::vec3& from, const glm::vec3& dir, float len, float& travel) {
        CharacterSweep cb;
        cb.self = self;
        cb.mask = mask;
        travel = len;
        if (len < kTiny) {
            travel = 0.0f;
            return cb.result;
        }
        const float reach = len + skin;
        cb.dir = ToBt(dir);
        I.world.convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), ToBt(from)),
                                btTransform(btQuaternion::getIdentity(), ToBt(from + dir * reach)), cb);
        if (cb.result.hit) {
            travel = std::clamp(cb.result.fraction * reach - skin, 0.0f, len);
        }
        return cb.result;
    };

    // A sweep landing on an edge reports the edge's rounded normal; the face just past the edge
    // tells whether it can be stood on.
    auto walkableUnder = [&](const glm::vec3& point, const glm::vec3& centre) {
        // Only a contact under the lower cap can carry the capsule.
        const float capCentre = centre.y - g.halfHeight;
        if (point.y > capCentre - 0.2f * g.radius) {
            return false;
        }
        glm::vec3 out(point.x - centre.x, 0.0f, point.z - centre.z);
        const float ol = glm::length(out);
        out = ol > kTiny ? out / ol : glm::vec3(0.0f);
        const glm::vec3 from = point + out * 0.01f + glm::vec3(0.0f, 0.05f, 0.0f);
        const glm::vec3 to = from - glm::vec3(0.0f, 0.1f, 0.0f);
        DownRay ray(ToBt(from), ToBt(to));
        ray.self = self;
        ray.mask = mask;
        I.world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
        return ray.hasHit() && ray.m_hitNormalWorld.y() >= minDot;
    };

    // Out of anything the capsule was left inside (a body moved into it, a teleport).
    for (int iter = 0; iter < 4; ++iter) {
        place(pos);
        Pusher push;
        push.self = self;
        push.mask = mask;
        I.world.contactTest(self->object.get(), push);
        if (push.deepest <= 1e-4f) {
            break;
        }
        pos += ToGlm(push.push) * 1.01f;
    }

    const bool wasGrounded = cc.grounded_;
    const glm::vec3 horizontal(motion.x, 0.0f, motion.z);
    const float up = std::max(motion.y, 0.0f);
    const float down = std::max(-motion.y, 0.0f);
    const float stepUp = (wasGrounded && glm::length(horizontal) > kTiny) ? def.stepOffset : 0.0f;

    // 1. Up: the step height (when walking on ground) plus any upward motion.
    float raised = 0.0f;
    if (stepUp + up > kTiny) {
        const float want = stepUp + up;
        const SweepResult r = sweep(pos, {0.0f, 1.0f, 0.0f}, want, raised);
        if (r.hit && raised < up) {
            flags |= CollisionFlags::Above;
        }
        pos.y += raised;
    }

    // 2. Across: slide along what blocks; slopes too steep to walk count as vertical walls.
    glm::vec3 remaining = horizontal;
    for (int iter = 0; iter < kSlideIterations; ++iter) {
        const float len = glm::length(remaining);
        if (len < kTiny) {
            break;
        }
        const glm::vec3 dir = remaining / len;
        float travel = 0.0f;
        const SweepResult r = sweep(pos, dir, len, travel);
        pos += dir * travel;
        if (!r.hit) {
            break;
        }
        glm::vec3 n = r.normal;
        if (n.y < minDot) {
            flags |= CollisionFlags::Sides;
            n.y = 0.0f;
            const float nl = glm::length(n);
            if (nl < kTiny) {
                break;
            }
            n /= nl;
        }
        glm::vec3 rest = dir * (len - travel);
        rest -= n * glm::dot(rest, n);
        if (glm::dot(rest, horizontal) <= 0.0f) {
            break; // would turn back: stuck in a corner
        }
        remaining = rest;
    }

    // 3. Down: undo the step, apply the downward motion, and reach a little further to stay on
    // ground that falls away (stairs, slopes) when grounded before.
    const float drop = stepUp + down;
    const float snap = (wasGrounded && motion.y <= 0.0f) ? def.stepOffset + skin : 0.0f;
    bool grounded = false;
    if (drop + snap > kTiny) {
        const float reach = drop + snap;
        float hitDist = reach;
        const SweepResult r = sweep(pos, {0.0f, -1.0f, 0.0f}, reach, hitDist);
        if (r.hit && (r.normal.y >= minDot || walkableUnder(r.point, pos))) {
            pos.y -= hitDist;
            grounded = true;
            flags |= CollisionFlags::Below;
        } else if (r.hit && hitDist <= drop) {
            // Landed on a slope too steep to stand on: stop there and slide down along it.
            pos.y -= hitDist;
            flags |= CollisionFlags::Sides;
            glm::vec3 slide(0.0f, -(drop - hitDist), 0.0f);
            slide -= r.normal * glm::dot(slide, r.normal);
            const float sl = glm::length(slide);
            if (sl > kTiny) {
                float along = 0.0f;
                sweep(pos, slide / sl, sl, along);
                pos += slide / sl * along;
            }
        } else {
            pos.y -= drop;
        }
    } else if (up > 0.0f) {
        grounded = false;
    }

    const float moved = glm::length(pos - start);
    if (moved < def.minMoveDistance) {
        pos = start;
    }
    cc.grounded_ = grounded;
    cc.flags_ = flags;
    cc.lastMotion_ = pos - start;
    place(pos);
    I.world.updateSingleAabb(self->object.get());
    t.SetPosition(pos - t.rotation() * g.offset);
    self->lastVersion = t.version();
    self->lastPosition = t.position();
    return flags;
}

} // namespace engine
