// Queries: rays are answered by exact ray-shape tests while walking Bullet's broadphase trees
// nearest box first, pruned by the best hit so far; sphere casts use Bullet's convex sweeps.
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsInternal.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

using detail::Part;
using detail::PhysicsEntry;
using detail::Pose;
using detail::QueryFilter;
using detail::ToBt;
using detail::ToGlm;

// Resolved through the handle on each call, so a hit that is kept for a while does not rely on a
// stored GameObject pointer.
GameObject* RaycastHit::gameObject() const {
    return object.Get();
}
Transform* RaycastHit::transform() const {
    GameObject* g = object.Get();
    return g ? &g->transform() : nullptr;
}
// The collider is a plain pointer, so it is followed only while the object handle still resolves.
// Otherwise the answer is null, the same as for a collider without a body.
Rigidbody* RaycastHit::rigidbody() const {
    return collider && object.Get() ? collider->attachedRigidbody() : nullptr;
}

namespace {

// Infinite rays are walked this far; nothing in a level is further away.
constexpr float kMaxQueryDistance = 1.0e5f;

// Slab test: each axis narrows the interval [t0, t1] in which the ray is inside the box, and an
// empty interval is a miss. A box spanning 2..4 on x, seen from x = 0 with inv.x = 1, narrows it
// to [2, 4], so tEnter is 2 if the other axes allow it. A ray that starts inside gets tEnter 0.
bool RayAabb(const btDbvtAabbMm& box, const glm::vec3& o, const glm::vec3& inv, float tMax, float& tEnter) {
    const btVector3& mn = box.Mins();
    const btVector3& mx = box.Maxs();
    float t0 = 0.0f;
    float t1 = tMax;
    for (int i = 0; i < 3; ++i) {
        float a = (mn[i] - o[i]) * inv[i];
        float b = (mx[i] - o[i]) * inv[i];
        // A negative direction meets the far plane first: from x = 6 with inv.x = -1, the planes 2
        // and 4 give 4 and 2, which must be swapped before narrowing.
        if (a > b) {
            std::swap(a, b);
        }
        t0 = a > t0 ? a : t0;
        t1 = b < t1 ? b : t1;
        if (t0 > t1) {
            return false;
        }
    }
    tEnter = t0;
    return true;
}

// Exact test of one part against the ray. d must be of unit length so that t is a distance, and t
// and n may be used only when the result is true.
bool RayPart(const PhysicsEntry& e, const Part& p, const glm::vec3& o, const glm::vec3& d, float tMax,
             float& t, glm::vec3& n) {
    // A part stores its pose relative to the body, so the body's world transform is applied on the
    // left.
    const btTransform w = e.object->getWorldTransform() * p.local;
    const Pose pose = detail::ToPose(w);
    switch (p.geom.shape) {
    case ColliderShape::Sphere:
        return detail::RaySphere(o, d, pose.position, p.geom.radius, tMax, t, n);
    case ColliderShape::Box:
        return detail::RayBox(o, d, pose, p.geom.halfExtents, tMax, t, n);
    case ColliderShape::Capsule: {
        glm::vec3 a;
        glm::vec3 b;
        detail::CapsuleSegment(pose, p.geom.axis, p.geom.halfHeight, a, b);
        return detail::RayCapsule(o, d, a, b, p.geom.radius, tMax, t, n);
    }
    case ColliderShape::Mesh: {
        // Bullet tests a segment, so the ray is cut at tMax and the hit comes back as a fraction
        // of it: with tMax 50, a fraction of 0.2 is a distance of 10. Callers lower tMax as they
        // find hits, so the fraction must be scaled by the same tMax that built the segment.
        const btVector3 from = ToBt(o);
        const btVector3 to = ToBt(o + d * tMax);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to), e.object.get(),
                                        p.shape.get(), w, cb);
        if (!cb.hasHit()) {
            return false;
        }
        t = cb.m_closestHitFraction * tMax;
        n = glm::normalize(ToGlm(cb.m_hitNormalWorld));
        return true;
    }
    }
    return false;
}

// Point and distance agree only for a unit d: from (0, 1, 0) along (0, 0, 1) with t = 4, the point
// is (0, 1, 4).
RaycastHit MakeHit(const PhysicsEntry& e, const Part& p, const glm::vec3& o, const glm::vec3& d, float t,
                   const glm::vec3& n) {
    RaycastHit h;
    h.collider = p.collider;
    h.object = e.go->handle();
    h.point = o + d * t;
    h.normal = n;
    h.distance = t;
    return h;
}

// Walks both broadphase trees (moving and resting proxies), nearest boxes first. `visit(entry)`
// may lower `bound`, which prunes the rest of the walk.
template <class Visit>
void WalkRay(PhysicsWorld::Impl& I, const glm::vec3& o, const glm::vec3& d, float& bound, Visit&& visit) {
    glm::vec3 inv;
    for (int i = 0; i < 3; ++i) {
        // Near-zero components become ±1e-20, so inv stays finite and the slab test never
        // multiplies zero by infinity, which would give NaN. On such an axis an origin strictly
        // between the planes gets a huge negative and a huge positive t and does not narrow the
        // interval, while one outside gets an interval far beyond the bound or behind the ray.
        const float c = std::fabs(d[i]) < 1e-20f ? (d[i] < 0.0f ? -1e-20f : 1e-20f) : d[i];
        inv[i] = 1.0f / c;
    }
    // The bound carries over from the first tree to the second, so a close hit in one can skip the
    // other entirely.
    for (int set = 0; set < 2; ++set) {
        const btDbvtNode* root = I.broadphase.m_sets[set].m_root;
        float t = 0.0f;
        if (!root || !RayAabb(root->volume, o, inv, bound, t)) {
            continue;
        }
        // The stack belongs to the world and is reused by each walk, WalkAabb included. A visitor
        // must therefore not start another walk, or it would wipe the nodes still waiting here.
        I.stack.clear();
        I.stack.push_back({root, t});
        while (!I.stack.empty()) {
            const auto item = I.stack.back();
            I.stack.pop_back();
            // The bound may have dropped since this node was pushed. Nodes exactly at the bound
            // are still opened, because Raycast breaks ties between equal distances by id.
            if (item.t > bound) {
                continue;
            }
            const btDbvtNode* node = item.node;
            if (node->isleaf()) {
                const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
                const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (const PhysicsEntry* e = detail::EntryOf(obj)) {
                    visit(*e);
                }
                continue;
            }
            float ta = 0.0f;
            float tb = 0.0f;
            const bool ha = RayAabb(node->childs[0]->volume, o, inv, bound, ta);
            const bool hb = RayAabb(node->childs[1]->volume, o, inv, bound, tb);
            if (ha && hb) {
                // Farther first, so the nearer one is popped next.
                if (ta <= tb) {
                    I.stack.push_back({node->childs[1], tb});
                    I.stack.push_back({node->childs[0], ta});
                } else {
                    I.stack.push_back({node->childs[0], ta});
                    I.stack.push_back({node->childs[1], tb});
                }
            } else if (ha) {
                I.stack.push_back({node->childs[0], ta});
            } else if (hb) {
                I.stack.push_back({node->childs[1], tb});
            }
        }
    }
}

// Whether the sphere touches one part.
bool SphereTouchesPart(PhysicsWorld::Impl& I, const PhysicsEntry& e, const Part& p, const glm::vec3& c,
                       float r) {
    // The primitive shapes compare squared distances, which avoids a square root, and use <= so
    // that mere touching counts.
    const btTransform w = e.object->getWorldTransform() * p.local;
    const Pose pose = detail::ToPose(w);
    switch (p.geom.shape) {
    case ColliderShape::Sphere: {
        // Two spheres touch when their centres are no farther apart than the sum of their radii:
        // radii 1 and 0.5 at distance 1.5 give 2.25 <= 2.25, a touch.
        const float rr = r + p.geom.radius;
        const glm::vec3 dlt = c - pose.position;
        return glm::dot(dlt, dlt) <= rr * rr;
    }
    case ColliderShape::Box: {
        const glm::vec3 q = detail::ClosestOnBox(c, pose, p.geom.halfExtents);
        return glm::dot(q - c, q - c) <= r * r;
    }
    case ColliderShape::Capsule: {
        glm::vec3 a;
        glm::vec3 b;
        detail::CapsuleSegment(pose, p.geom.axis, p.geom.halfHeight, a, b);
        // A capsule is its inner segment grown by a radius, so the closest point on the segment
        // reduces this to the sphere case.
        const glm::vec3 q = detail::ClosestOnSegment(c, a, b);
        const float rr = r + p.geom.radius;
        return glm::dot(q - c, q - c) <= rr * rr;
    }
    case ColliderShape::Mesh: {
        // A mesh has no closed formula here, so Bullet's narrow phase tests two temporary objects
        // that are not added to the world. They only borrow their shapes, which must outlive the
        // call.
        btSphereShape sphere(r);
        btCollisionObject probe;
        probe.setCollisionShape(&sphere);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(c)));
        struct Cb : btCollisionWorld::ContactResultCallback {
            bool touched = false;
            btScalar addSingleResult(btManifoldPoint& pt, const btCollisionObjectWrapper*, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                // Bullet can also report points that are near but still apart; only a distance of
                // zero or less counts as touching.
                touched = touched || pt.getDistance() <= 0.0f;
                return 0;
            }
        } cb;
        // Test the part's own shape at its pose, not the whole entry.
        btCollisionObject target;
        target.setCollisionShape(p.shape.get());
        target.setWorldTransform(w);
        I.world.contactPairTest(&probe, &target, cb);
        return cb.touched;
    }
    }
    return false;
}

// Visits entries whose broadphase box overlaps the volume, in no useful order. Box overlap is only
// a first filter, so the visitor does the exact test. The t stored on the shared stack is unused
// here and stays 0.
template <class Visit> void WalkAabb(PhysicsWorld::Impl& I, const btDbvtVolume& volume, Visit&& visit) {
    for (int set = 0; set < 2; ++set) {
        const btDbvtNode* root = I.broadphase.m_sets[set].m_root;
        if (!root) {
            continue;
        }
        I.stack.clear();
        I.stack.push_back({root, 0.0f});
        while (!I.stack.empty()) {
            const btDbvtNode* node = I.stack.back().node;
            I.stack.pop_back();
            if (!Intersect(node->volume, volume)) {
                continue;
            }
            if (node->isleaf()) {
                const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
                if (const PhysicsEntry* e =
                        detail::EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject))) {
                    visit(*e);
                }
                continue;
            }
            I.stack.push_back({node->childs[0], 0.0f});
            I.stack.push_back({node->childs[1], 0.0f});
        }
    }
}

// Sphere sweeps through Bullet, filtered like every query.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    // Must be set before the sweep starts, because needsCollision follows it unchecked.
    const QueryFilter* filter = nullptr;
    // Chooses between collecting one hit per collider in out, which must then be set, and keeping
    // only the nearest in best.
    bool all = false;
    // Length of the sweep, used to turn Bullet's fractions into distances. It has to match the end
    // transform given to convexSweepTest.
    float length = 1.0f;
    glm::vec3 origin{0.0f};
    glm::vec3 dir{0.0f};
    std::vector<RaycastHit>* out = nullptr;
    // nearest
    bool found = false;
    RaycastHit best;

    // Replaces Bullet's own group and mask check with the query filter. Entries without parts are
    // refused here because addSingleResult looks up a part for each hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsEntry* e = detail::EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return e && !e->parts.empty() && filter->Accepts(*e);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const PhysicsEntry* e = detail::EntryOf(r.m_hitCollisionObject);
        // A sphere that already overlaps something at the start reports fraction 0. SphereCast
        // leaves such shapes out, while SphereCastAll adds them back through OverlapSphere.
        if (!e || r.m_hitFraction <= 0.0f) {
            return m_closestHitFraction; // overlapping at the start: not a cast hit
        }
        // Bullet gives no shape info for some hits; those are passed to PartAt as index -1.
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const Part& p = e->PartAt(index);
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit h;
        h.collider = p.collider;
        h.object = e->go->handle();
        h.point = ToGlm(r.m_hitPointLocal);
        // Normalizing a zero vector would give NaN, so a missing normal is replaced by one facing
        // back along the sweep.
        h.normal = n.length2() > 0.0f ? glm::normalize(ToGlm(n)) : -dir;
        h.distance = r.m_hitFraction * length;
        // Sweeping can hit one collider several times; only its nearest hit stays, so 5 followed
        // by 3 leaves 3. The fraction is returned unchanged so that Bullet goes on reporting hits
        // farther away.
        if (all) {
            for (RaycastHit& o : *out) {
                if (o.collider == h.collider) {
                    if (h.distance < o.distance) {
                        o = h;
                    }
                    return m_closestHitFraction;
                }
            }
            out->push_back(h);
            return m_closestHitFraction;
        }
        // Lowering the closest fraction lets Bullet skip whatever lies beyond this hit. On equal
        // distances the first hit reported stays.
        if (!found || h.distance < best.distance) {
            best = h;
            found = true;
            m_closestHitFraction = r.m_hitFraction;
        }
        return m_closestHitFraction;
    }
};

// Collide includes triggers and UseGlobal follows the world's setting; any other value leaves them
// out.
bool ResolveTriggers(QueryTriggers q, bool global) {
    return q == QueryTriggers::Collide || (q == QueryTriggers::UseGlobal && global);
}

} // namespace

// Shared entry check of the queries: on true, unitDir has length 1, length is a positive distance
// of at most kMaxQueryDistance and transforms are synced. On false the outputs may be unset and
// the caller must report no hit.
bool PhysicsWorld::PrepareQuery(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                LayerMask mask, glm::vec3& unitDir, float& length) {
    // Infinity is allowed as maxDistance and is clamped below, so only NaN is refused for it. The
    // warning appears once per world, which keeps a query repeated each frame from flooding the
    // log.
    if (!detail::Finite(origin) || !detail::Finite(direction) || std::isnan(maxDistance)) {
        if (!impl_->warnedQuery) {
            impl_->warnedQuery = true;
            Log::Warning(
                "PhysicsWorld: query with a non-finite origin, direction or distance answers no hit");
        }
        return false;
    }
    // Written as a negated comparison so that zero and negative distances both end here. An empty
    // mask can match nothing, so it returns before the cost of a sync.
    if (mask == 0 || !(maxDistance > 0.0f)) {
        return false;
    }
    const float len = glm::length(direction);
    if (!(len > 1e-12f)) {
        return false;
    }
    // Only the heading of direction matters: (0, 0, 10) with maxDistance 5 reaches 5 units, not
    // 50.
    unitDir = direction / len;
    length = std::min(maxDistance, kMaxQueryDistance);
    // Brings changed transforms into the physics world before the caller walks its trees. Without
    // it a query could test an object at its old place.
    SyncTransforms();
    return true;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance, LayerMask mask, QueryTriggers triggers) {
    glm::vec3 d;
    // Serves as both the search limit and the best distance so far. WalkRay holds it by reference,
    // so each accepted hit shortens the rest of the walk.
    float bound;
    if (!PrepareQuery(origin, direction, maxDistance, mask, d, bound)) {
        return false;
    }
    const QueryFilter filter{mask, ResolveTriggers(triggers, queriesHitTriggers_), nullptr};
    const PhysicsEntry* bestEntry = nullptr;
    const Part* bestPart = nullptr;
    glm::vec3 bestNormal(0.0f);
    WalkRay(*impl_, origin, d, bound, [&](const PhysicsEntry& e) {
        if (!filter.Accepts(e)) {
            return;
        }
        for (const Part& p : e.parts) {
            float t;
            glm::vec3 n;
            if (RayPart(e, p, origin, d, bound, t, n)) {
                // RayPart may return a hit exactly at the bound, which is a tie with the current
                // best. The lower id is kept, so the result does not depend on how the trees are
                // balanced.
                if (bestPart && t == bound &&
                    p.collider->physicsIdForOrder() > bestPart->collider->physicsIdForOrder()) {
                    continue; // equal distances: the older collider wins, whatever the tree order
                }
                bound = t;
                bestEntry = &e;
                bestPart = &p;
                bestNormal = n;
            }
        }
    });
    if (!bestPart) {
        return false;
    }
    // Written only on success; after a miss the caller's hit still holds its old contents.
    hit = MakeHit(*bestEntry, *bestPart, origin, d, bound, bestNormal);
    return true;
}

void PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                              std::vector<RaycastHit>& out, float maxDistance, LayerMask mask,
                              QueryTriggers triggers) {
    // Cleared before the checks, so a refused query leaves an empty list rather than earlier hits.
    out.clear();
    glm::vec3 d;
    float bound;
    if (!PrepareQuery(origin, direction, maxDistance, mask, d, bound)) {
        return;
    }
    const QueryFilter filter{mask, ResolveTriggers(triggers, queriesHitTriggers_), nullptr};
    // The bound is never lowered here, so each accepted part within the full length is tested and
    // adds its own hit.
    WalkRay(*impl_, origin, d, bound, [&](const PhysicsEntry& e) {
        if (!filter.Accepts(e)) {
            return;
        }
        for (const Part& p : e.parts) {
            float t;
            glm::vec3 n;
            if (RayPart(e, p, origin, d, bound, t, n)) {
                out.push_back(MakeHit(e, p, origin, d, t, n));
            }
        }
    });
    // Tree order means nothing to callers, so hits are sorted by distance, then by id to keep
    // equal distances repeatable.
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance || (a.distance == b.distance &&
                                           a.collider->physicsIdForOrder() < b.collider->physicsIdForOrder());
    });
}

// Fills results with the nearest hits in ascending distance and returns how many were written.
// Slots past that count keep their old contents.
int PhysicsWorld::RaycastNonAlloc(const glm::vec3& origin, const glm::vec3& direction,
                                  std::span<RaycastHit> results, float maxDistance, LayerMask mask,
                                  QueryTriggers triggers) {
    glm::vec3 d;
    float length;
    if (results.empty() || !PrepareQuery(origin, direction, maxDistance, mask, d, length)) {
        return 0;
    }
    const QueryFilter filter{mask, ResolveTriggers(triggers, queriesHitTriggers_), nullptr};
    const size_t cap = results.size();
    size_t count = 0;
    // Stays at the full length until the buffer is full, because until then even the farthest hit
    // still has a slot.
    float bound = length;
    auto before = [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance || (a.distance == b.distance &&
                                           a.collider->physicsIdForOrder() < b.collider->physicsIdForOrder());
    };
    WalkRay(*impl_, origin, d, bound, [&](const PhysicsEntry& e) {
        if (!filter.Accepts(e)) {
            return;
        }
        for (const Part& p : e.parts) {
            float t;
            glm::vec3 n;
            if (!RayPart(e, p, origin, d, bound, t, n)) {
                continue;
            }
            const RaycastHit h = MakeHit(e, p, origin, d, t, n);
            // Keep the nearest `cap` hits sorted: insert, dropping the farthest when full.
            size_t at = count < cap ? count : cap - 1;
            // Example with two slots and hits at 7, 3 and 5: the first two end up as [3, 7] and
            // the bound drops to 7; then 5 beats 7, stops behind 3 and gives [3, 5] with bound 5.
            // A hit that does not sort before the last slot is dropped.
            if (count == cap && !before(h, results[cap - 1])) {
                continue;
            }
            while (at > 0 && before(h, results[at - 1])) {
                results[at] = results[at - 1];
                --at;
            }
            results[at] = h;
            if (count < cap) {
                ++count;
            }
            if (count == cap) {
                bound = results[cap - 1].distance; // nothing farther can enter any more
            }
        }
    });
    return static_cast<int>(count);
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              RaycastHit& hit, float maxDistance, LayerMask mask, QueryTriggers triggers) {
    glm::vec3 d;
    float length;
    // The radius is checked first, so PrepareQuery and its sync run only for a finite, positive
    // one.
    if (!(radius > 0.0f) || !std::isfinite(radius) ||
        !PrepareQuery(origin, direction, maxDistance, mask, d, length)) {
        // Shares the flag with PrepareQuery, so whichever warning comes first silences the other.
        if (std::isnan(radius) && !impl_->warnedQuery) {
            impl_->warnedQuery = true;
            Log::Warning("PhysicsWorld: query with a non-finite radius answers no hit");
        }
        return false;
    }
    const QueryFilter filter{mask, ResolveTriggers(triggers, queriesHitTriggers_), nullptr};
    btSphereShape sphere(radius);
    SweepCallback cb;
    cb.filter = &filter;
    cb.length = length;
    cb.origin = origin;
    cb.dir = d;
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    // Rotation does not matter for a sphere, so the two transforms differ only in position. The
    // reported distance is how far the centre travels: radius 1 towards a wall 10 away hits at
    // about 9, while the hit point lies on the wall.
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + d * length));
    impl_->world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.found) {
        return false;
    }
    hit = cb.best;
    return true;
}

void PhysicsWorld::SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                 std::vector<RaycastHit>& out, float maxDistance, LayerMask mask,
                                 QueryTriggers triggers) {
    out.clear();
    glm::vec3 d;
    float length;
    if (!(radius > 0.0f) || !std::isfinite(radius) ||
        !PrepareQuery(origin, direction, maxDistance, mask, d, length)) {
        return;
    }
    const QueryFilter filter{mask, ResolveTriggers(triggers, queriesHitTriggers_), nullptr};
    btSphereShape sphere(radius);
    SweepCallback cb;
    cb.filter = &filter;
    cb.all = true;
    // The callback writes straight into the caller's vector, so it must not be resized by anything
    // else during the sweep.
    cb.out = &out;
    cb.length = length;
    cb.origin = origin;
    cb.dir = d;
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + d * length));
    impl_->world.convexSweepTest(&sphere, from, to, cb);
    // Shapes the sphere starts in come first, at distance 0.
    std::vector<Collider*>& found = impl_->found;
    OverlapSphere(origin, radius, found, mask, triggers);
    for (Collider* c : found) {
        // The sweep may also have hit this collider, through another of its shapes for instance.
        // Erasing that hit first keeps one entry per collider.
        std::erase_if(out, [c](const RaycastHit& h) { return h.collider == c; });
        RaycastHit h;
        h.collider = c;
        h.object = c->gameObject().handle();
        // Overlap gives no contact point or normal, so the start point and the reversed direction
        // stand in for them.
        h.point = origin;
        h.normal = -d;
        h.distance = 0.0f;
        out.push_back(h);
    }
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance || (a.distance == b.distance &&
                                           a.collider->physicsIdForOrder() < b.collider->physicsIdForOrder());
    });
}

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                 LayerMask mask, QueryTriggers triggers) {
    out.clear();
    glm::vec3 unused;
    float len;
    // An overlap has no direction or length, so a dummy unit vector and distance are passed just
    // to get the shared checks and the sync. Their results are ignored.
    if (!(radius > 0.0f) || !std::isfinite(radius) ||
        !PrepareQuery(center, {0, 1, 0}, 1.0f, mask, unused, len)) {
        return;
    }
    const QueryFilter filter{mask, ResolveTriggers(triggers, queriesHitTriggers_), nullptr};
    // The cube around the sphere: centre 0 and radius 2 give -2..2 on each axis. Its corners lie
    // outside the sphere, so SphereTouchesPart decides in the end.
    const btDbvtVolume volume =
        btDbvtVolume::FromMM(ToBt(center - glm::vec3(radius)), ToBt(center + glm::vec3(radius)));
    Impl& I = *impl_;
    auto visit = [&](const PhysicsEntry& e) {
        for (const Part& p : e.parts) {
            if (SphereTouchesPart(I, e, p, center, radius)) {
                out.push_back(p.collider);
            }
        }
    };
    const int leaves = I.broadphase.m_sets[0].m_leaves + I.broadphase.m_sets[1].m_leaves;
    // Chooses the cheaper route: with 100 entries, 250 leaves exceed 200 and the list is scanned,
    // while 200 leaves still use the trees.
    if (static_cast<size_t>(leaves) > 2 * I.entries.size()) {
        // Parked entries fill the trees (pooled objects keep theirs): the live list is shorter.
        // The same leaves qualify as in the walk (a leaf's box inside the query's), and the
        // result is sorted below, so the order of the visit does not show.
        for (const auto& ep : I.entries) {
            const PhysicsEntry& e = *ep;
            if (!filter.Accepts(e)) {
                continue;
            }
            const auto* proxy = static_cast<const btDbvtProxy*>(e.object->getBroadphaseHandle());
            // An entry without a proxy or leaf is in neither tree, so it is skipped to match what
            // the walk would find.
            if (proxy != nullptr && proxy->leaf != nullptr && Intersect(proxy->leaf->volume, volume)) {
                visit(e);
            }
        }
    } else {
        WalkAabb(I, volume, [&](const PhysicsEntry& e) {
            if (filter.Accepts(e)) {
                visit(e);
            }
        });
    }
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) {
        return a->physicsIdForOrder() < b->physicsIdForOrder();
    });
}

int PhysicsWorld::OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::span<Collider*> results,
                                        LayerMask mask, QueryTriggers triggers) {
    std::vector<Collider*>& found = impl_->found;
    OverlapSphere(center, radius, found, mask, triggers);
    // When the buffer is too small, the lowest ids are kept, not the nearest colliders. Five found
    // with room for three returns 3, the number written.
    const size_t n = std::min(found.size(), results.size());
    std::copy_n(found.begin(), n, results.begin());
    return static_cast<int>(n);
}

bool PhysicsWorld::CheckSphere(const glm::vec3& center, float radius, LayerMask mask,
                               QueryTriggers triggers) {
    // Runs the whole overlap query and only asks whether it found anything. An invalid radius or
    // an empty mask gives false.
    std::vector<Collider*>& found = impl_->found;
    OverlapSphere(center, radius, found, mask, triggers);
    return !found.empty();
}

} // namespace engine
