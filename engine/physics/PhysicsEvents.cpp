// Contact and trigger events: gathered from Bullet's manifolds after the step, delivered after.
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsInternal.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

using detail::EntryKind;
using detail::PhysicsEntry;
using detail::ToGlm;

namespace {

// Bullet keeps contacts a little before shapes touch; bodies count as touching inside this gap.
constexpr float kContactGap = 0.005f;

// Puts a's id in the high half and b's in the low half, so ids 3 and 7 give (3 << 32) | 7. Callers
// pass the lower id first; otherwise one pair could get two keys and look like a new contact.
uint64_t PairKey(const Collider* a, const Collider* b) {
    return (static_cast<uint64_t>(a->physicsIdForOrder()) << 32) | b->physicsIdForOrder();
}

// Linear velocity of the body as a whole; spin at the contact point is not added. An entry without
// a rigid body counts as standing still.
glm::vec3 VelocityOf(const PhysicsEntry& e) {
    if (const btRigidBody* rb = e.rigid()) {
        return ToGlm(rb->getLinearVelocity());
    }
    return glm::vec3(0.0f);
}

template <class F> void ForEachComponent(GameObject& go, F&& f) {
    // Callbacks may add components: re-read the list each time, and stop at the size it had.
    const size_t n = go.components().size();
    for (size_t i = 0; i < n && i < go.components().size(); ++i) {
        Component* c = go.components()[i].get();
        if (!c->destroyed() && c->isActiveAndEnabled()) {
            f(*c);
        }
    }
}

bool Alive(const Collider* c) {
    return c && !c->destroyed() && !c->gameObject().destroyed();
}

} // namespace

// Works in three stages: collect records of touching pairs, sort and deduplicate them by key, then
// compare them with the lists kept from the previous call.
void PhysicsWorld::GatherEvents() {
    Impl& I = *impl_;
    I.triggerPairs.clear();
    I.contactPairs.clear();
    const int manifolds = I.dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* pm = I.dispatcher.getManifoldByIndexInternal(m);
        const int n = pm->getNumContacts();
        if (n == 0) {
            continue;
        }
        const PhysicsEntry* e0 = detail::EntryOf(pm->getBody0());
        const PhysicsEntry* e1 = detail::EntryOf(pm->getBody1());
        if (!e0 || !e1 || e0->parts.empty() || e1->parts.empty()) {
            continue;
        }
        if (e0->trigger || e1->trigger) {
            for (int j = 0; j < n; ++j) {
                const btManifoldPoint& pt = pm->getContactPoint(j);
                // A trigger pair needs real overlap, so kContactGap plays no part here. Each
                // overlapping point adds its own record because points of one manifold can belong
                // to different parts.
                if (pt.getDistance() >= 0.0f) {
                    continue;
                }
                Collider* c0 = e0->PartAt(pt.m_index0).collider;
                Collider* c1 = e1->PartAt(pt.m_index1).collider;
                const bool swap = c1->physicsIdForOrder() < c0->physicsIdForOrder();
                Collider* a = swap ? c1 : c0;
                Collider* b = swap ? c0 : c1;
                I.triggerPairs.push_back({PairKey(a, b), a, b, ToGlm(pt.getPositionWorldOnB()), {}, {}, {}});
            }
            continue;
        }
        // Solid pairs are reported only when at least one side is dynamic.
        if (e0->kind != EntryKind::Dynamic && e1->kind != EntryKind::Dynamic) {
            continue;
        }
        int deepest = -1;
        // Starting at the gap makes the search double as the touch test: of points at 0.004 and
        // -0.01 the second wins, while a lone point at 0.006 leaves deepest at -1 and the pair is
        // dropped. The impulse still sums over all the points.
        float depth = kContactGap;
        btVector3 impulse(0, 0, 0);
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = pm->getContactPoint(j);
            impulse += pt.m_normalWorldOnB * pt.getAppliedImpulse();
            if (pt.getDistance() < depth) {
                depth = pt.getDistance();
                deepest = j;
            }
        }
        if (deepest < 0) {
            continue;
        }
        const btManifoldPoint& pt = pm->getContactPoint(deepest);
        Collider* c0 = e0->PartAt(pt.m_index0).collider;
        Collider* c1 = e1->PartAt(pt.m_index1).collider;
        // Bullet's normal points from body 1 towards body 0.
        const glm::vec3 n01 = ToGlm(pt.m_normalWorldOnB);
        const glm::vec3 rel01 = VelocityOf(*e0) - VelocityOf(*e1);
        // Ordering by id keeps the key the same whichever collider Bullet lists first. A swap must
        // also flip the normal, velocity and impulse, or they would no longer be from a's point of
        // view.
        const bool swap = c1->physicsIdForOrder() < c0->physicsIdForOrder();
        Impl::PairRecord r;
        r.a = swap ? c1 : c0;
        r.b = swap ? c0 : c1;
        r.key = PairKey(r.a, r.b);
        r.point = ToGlm(pt.getPositionWorldOnB());
        r.normal = swap ? -n01 : n01;
        r.relativeVelocity = swap ? -rel01 : rel01;
        r.impulse = swap ? -ToGlm(impulse) : ToGlm(impulse);
        I.contactPairs.push_back(r);
    }

    auto byKey = [](const Impl::PairRecord& x, const Impl::PairRecord& y) { return x.key < y.key; };
    auto sameKey = [](const Impl::PairRecord& x, const Impl::PairRecord& y) { return x.key == y.key; };
    for (auto* list : {&I.triggerPairs, &I.contactPairs}) {
        // The merge below needs ascending, unique keys, and several contact points can have
        // produced the same pair.
        std::sort(list->begin(), list->end(), byKey); // no temporary buffer, unlike stable_sort
        list->erase(std::unique(list->begin(), list->end(), sameKey), list->end());
    }

    I.events.clear();
    auto push = [&](ContactEventType type, const Impl::PairRecord& r) {
        ContactEvent ev;
        ev.type = type;
        // Handles rather than pointers, since a callback may destroy a collider before a later
        // event reaches it.
        ev.a = r.a->handle<Collider>();
        ev.b = r.b->handle<Collider>();
        ev.point = r.point;
        ev.normal = r.normal;
        ev.relativeVelocity = r.relativeVelocity;
        ev.impulse = r.impulse;
        I.events.push_back(ev);
    };
    // Merge the sorted lists of this step and the last: new keys enter, missing keys exit.
    size_t i = 0;
    size_t j = 0;
    const auto& cur = I.triggerPairs;
    const auto& prev = I.prevTriggerPairs;
    while (i < cur.size() || j < prev.size()) {
        // With keys {5, 9} last step and {5, 12} now, 5 matches and stays silent, 9 exits because
        // it is below 12, and 12 enters once the old list has run out.
        if (j >= prev.size() || (i < cur.size() && cur[i].key < prev[j].key)) {
            push(ContactEventType::TriggerEnter, cur[i++]);
        } else if (i >= cur.size() || prev[j].key < cur[i].key) {
            const auto& r = prev[j++];
            // No exit is sent once either collider has left the world.
            if (r.a->inWorld() && r.b->inWorld()) {
                push(ContactEventType::TriggerExit, r);
            }
        } else {
            ++i;
            ++j;
        }
    }
    // Contacts report only their start, so old keys without a match are just passed over. A pair
    // that parts and touches again in a later step enters anew.
    j = 0;
    for (const auto& r : I.contactPairs) {
        while (j < I.prevContactPairs.size() && I.prevContactPairs[j].key < r.key) {
            ++j;
        }
        if (j >= I.prevContactPairs.size() || I.prevContactPairs[j].key != r.key) {
            push(ContactEventType::CollisionEnter, r);
        }
    }
    // Must come last, because the merges read both lists. The older buffers swapped in here are
    // cleared at the start of the next call.
    std::swap(I.triggerPairs, I.prevTriggerPairs);
    std::swap(I.contactPairs, I.prevContactPairs);
}

void PhysicsWorld::DeliverEvents() {
    Impl& I = *impl_;
    // Index loop: a callback may run queries, but the event list itself only changes next step.
    for (size_t k = 0; k < I.events.size(); ++k) {
        const ContactEvent ev = I.events[k];
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? ev.a.Get() : ev.b.Get();
            Collider* other = side == 0 ? ev.b.Get() : ev.a.Get();
            // Handles are resolved again for each side, since a's callbacks may have destroyed
            // either object. The break leaves the side loop, so b then hears nothing of this
            // event.
            if (!Alive(self) || !Alive(other)) {
                break;
            }
            switch (ev.type) {
            case ContactEventType::TriggerEnter:
                ForEachComponent(self->gameObject(), [&](Component& c) {
                    if (Alive(other)) {
                        c.OnTriggerEnter(*other);
                    }
                });
                break;
            case ContactEventType::TriggerExit:
                ForEachComponent(self->gameObject(), [&](Component& c) {
                    if (Alive(other)) {
                        c.OnTriggerExit(*other);
                    }
                });
                break;
            case ContactEventType::CollisionEnter: {
                Collision col;
                col.collider = other;
                col.rigidbody = other->attachedRigidbody();
                col.gameObject = &other->gameObject();
                col.point = ev.point;
                // The stored vectors are from a's side: a normal of (0, 1, 0) reaches a unchanged
                // and reaches b as (0, -1, 0).
                const float sign = side == 0 ? 1.0f : -1.0f;
                col.normal = ev.normal * sign;
                col.relativeVelocity = ev.relativeVelocity * sign;
                col.impulse = ev.impulse * sign;
                ForEachComponent(self->gameObject(), [&](Component& c) {
                    if (Alive(other)) {
                        c.OnCollisionEnter(col);
                    }
                });
                break;
            }
            }
        }
    }
}

} // namespace engine
