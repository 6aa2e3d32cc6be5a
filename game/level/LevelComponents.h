#pragma once
// The component types that section templates may name, registered under their class names:
//
//   Section, SpawnPos, OptionalElement, CheckOptionalsHelper, RandomRotation, RandomScale, MovingPlatforme,
//   TriggerMovingPlatforme, TriggerMovingPlatformeHandler, AmbianceSpecialColor,
//   AmbianceSpecialColorArray, AmbianceSpecialMesh, AmbianceHide, AmbianceTemplateSpawner,
//   AmbiantParticleColor, Chest, StartSection, BuildInfo, SectionsBuilderAvoidIntersection,
//   HelperEnd, ZombiesController, ZombiesSpawner, ZombieSpawnZone ("density", "zoneId", "type";
//   its volume is the collider on its object)
//
// and the engine pieces scenery is made of:
//
//   MeshRenderer    "mesh" (Box, Plane, Sphere, Cylinder, Capsule), "size" [x, y, z],
//                   "color" [r, g, b, a] (a material of its own; an AmbianceSpecialColor on the
//                   same object replaces it with a shared special material)
//   BoxCollider     "center", "size", "isTrigger"
//   SphereCollider  "center", "radius", "isTrigger"
//   Rigidbody       "mass", "isKinematic", "useGravity", ...
//   Light           "type" (Directional, Point), "color", "intensity", "range"
//
//   LevelAssets assets;                         // must outlive every instance built
//   RegisterLevelComponents(registry, assets);
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Mesh.h"

#include <map>
#include <string>

namespace horde {

// Meshes shared by the renderers of every instance (one per shape and size).
class LevelAssets {
public:
    // Null (with an error naming the shape) for an unknown shape.
    engine::render::MeshPtr Mesh(const std::string& shape, const glm::vec3& size);
    size_t MeshCount() const { return meshes_.size(); }

private:
    std::map<std::string, engine::render::MeshPtr> meshes_;
};

void RegisterLevelComponents(engine::data::ComponentRegistry& registry, LevelAssets& assets);

} // namespace horde
