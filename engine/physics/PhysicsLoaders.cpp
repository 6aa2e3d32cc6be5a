/*
 * Connects four physics components to a component registry, one callback per type name. A callback
 * fills a fresh Def from the reader and then copies its fields into the component through setters.
 * The callbacks capture nothing, so no state is shared between loads.
 */
#include "engine/physics/PhysicsLoaders.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void RegisterPhysicsLoaders(data::ComponentRegistry& reg) {
    reg.RegisterIfAbsent<Rigidbody>("Rigidbody", [](Rigidbody& rb, data::Reader& r) {
        RigidbodyDef d;
        // Has to run before the setters, which copy their values out of d. Until then d holds only
        // what RigidbodyDef itself starts with.
        visit(d, r);
        rb.SetMass(d.mass);
        rb.SetDrag(d.drag);
        rb.SetAngularDrag(d.angularDrag);
        rb.SetUseGravity(d.useGravity);
        rb.SetKinematic(d.isKinematic);
        rb.SetDetectCollisions(d.detectCollisions);
        rb.SetCanSleep(d.canSleep);
        rb.SetConstraints(d.constraints);
    });
    reg.RegisterIfAbsent<BoxCollider>("BoxCollider", [](BoxCollider& c, data::Reader& r) {
        BoxColliderDef d;
        visit(d, r);
        c.SetCenter(d.center);
        c.SetSize(d.size);
        c.SetTrigger(d.isTrigger);
    });
    reg.RegisterIfAbsent<SphereCollider>("SphereCollider", [](SphereCollider& c, data::Reader& r) {
        SphereColliderDef d;
        visit(d, r);
        c.SetCenter(d.center);
        c.SetRadius(d.radius);
        c.SetTrigger(d.isTrigger);
    });
    reg.RegisterIfAbsent<CapsuleCollider>("CapsuleCollider", [](CapsuleCollider& c, data::Reader& r) {
        CapsuleColliderDef d;
        visit(d, r);
        c.SetCenter(d.center);
        c.SetRadius(d.radius);
        c.SetHeight(d.height);
        c.SetDirection(d.direction);
        c.SetTrigger(d.isTrigger);
    });
}

} // namespace engine
