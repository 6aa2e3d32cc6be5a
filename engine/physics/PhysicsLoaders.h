#pragma once
// Template loaders for the physics components: "Rigidbody", "BoxCollider", "SphereCollider" and
// "CapsuleCollider", each read through its ...Def and applied with the component's setters, so
// every template family builds bodies and shapes the same way.
//
//   engine::RegisterPhysicsLoaders(registry);   // names already registered are left as they are
#include "engine/data/ComponentRegistry.h"

namespace engine {

void RegisterPhysicsLoaders(data::ComponentRegistry& registry);

} // namespace engine
