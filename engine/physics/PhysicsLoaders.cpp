#include "engine/physics/PhysicsLoaders.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
template <class T, class F> void RegisterIfAbsent(data::ComponentRegistry& reg, const char* name, F loader) {
    if (!reg.Has(name)) {
        reg.Register<T>(name, std::function<void(T&, data::Reader&)>(loader));
    }
}
} // namespace

void RegisterPhysicsLoaders(data::ComponentRegistry& reg) {
    RegisterIfAbsent<Rigidbody>(reg, "Rigidbody", [](Rigidbody& rb, data::Reader& r) {
        RigidbodyDef d;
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
    RegisterIfAbsent<BoxCollider>(reg, "BoxCollider", [](BoxCollider& c, data::Reader& r) {
        BoxColliderDef d;
        visit(d, r);
        c.SetCenter(d.center);
        c.SetSize(d.size);
        c.SetTrigger(d.isTrigger);
    });
    RegisterIfAbsent<SphereCollider>(reg, "SphereCollider", [](SphereCollider& c, data::Reader& r) {
        SphereColliderDef d;
        visit(d, r);
        c.SetCenter(d.center);
        c.SetRadius(d.radius);
        c.SetTrigger(d.isTrigger);
    });
    RegisterIfAbsent<CapsuleCollider>(reg, "CapsuleCollider", [](CapsuleCollider& c, data::Reader& r) {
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
