#pragma once
// The component types that section templates may name, registered under their class names:
//
//   Section, SpawnPos, OptionalElement, CheckOptionalsHelper, RandomRotation, RandomScale, MovingPlatforme,
//   TriggerMovingPlatforme, TriggerMovingPlatformeHandler, AmbianceSpecialColor,
//   AmbianceSpecialColorArray, AmbianceSpecialMesh, AmbianceHide, AmbianceTemplateSpawner,
//   AmbiantParticleColor, Chest, StartSection, BuildInfo, SectionsBuilderAvoidIntersection,
//   HelperEnd, ZombiesController, ZombiesSpawner, ZombieSpawnZone ("density", "zoneId", "type";
//   its volume is the collider on its object), ZombieTutoSpawnPos ("id", "forcedTemplate") and
//   the tutorial's objects (game/tuto/TutoComponents.h), the props
//
//   ExplosiveDamageable  "explosion", "damageable" (component paths; this object's when empty)
//   ShootingRange        "spawnPoints" (object paths), "zombieTemplates" (zombie template names,
//                        resolved against the scene's ZombieTemplates when built),
//                        "targetHpUpgrade" (the upgrade id whose value multiplies the targets' health)
//   UpgradableActiveAtLevel  "type" (an upgrade id), "activeAtLevel" (1-based),
//                        "gameObjectsToActivate" (object paths), "focusCamOnShow"
//
// and the engine pieces scenery is made of:
//
//   MeshRenderer    "mesh" (Box, Plane, Sphere, Cylinder, Capsule), "size" [x, y, z],
//                   "color" [r, g, b, a] (a material shared by the renderers of that colour; an
//                   AmbianceSpecialColor on the same object replaces it with a special material)
//   BoxCollider     "center", "size", "isTrigger"
//   SphereCollider  "center", "radius", "isTrigger"
//   Rigidbody       "mass", "isKinematic", "useGravity", ...
//   Light           "type" (Directional, Point), "color", "intensity", "range"
//
//   LevelAssets assets;                         // must outlive every instance built
//   RegisterLevelComponents(registry, assets);
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ModelFile.h"

#include <map>
#include <string>

namespace horde {

// Meshes and plain colour materials shared by the renderers of every instance (one mesh per
// shape and size, one material per colour). Code that tints one renderer takes its private copy
// (Renderer::material()), so sharing never leaks a change to other objects.
class LevelAssets {
public:
    // Null (with an error naming the shape) for an unknown shape.
    engine::render::MeshPtr Mesh(const std::string& shape, const glm::vec3& size);
    // A mesh of the content's models ("props/crate"); null with `error` set when there is none.
    engine::render::MeshPtr Model(const std::string& name, std::string& error);
    // Where Model looks (content/models); nowhere until set.
    void SetModelFolder(std::string folder) { models_.SetFolder(std::move(folder)); }
    engine::render::ModelLibrary& models() { return models_; }
    // One shared material per colour and emission (the light it gives off, so it reads in the dark).
    engine::render::MaterialPtr Material(const glm::vec4& color, const glm::vec4& emission = {0, 0, 0, 1});
    size_t MeshCount() const { return meshes_.size(); }

private:
    std::map<std::string, engine::render::MeshPtr> meshes_;
    std::map<std::string, engine::render::MaterialPtr> materials_;
    engine::render::ModelLibrary models_{""};
};

void RegisterLevelComponents(engine::data::ComponentRegistry& registry, LevelAssets& assets);

} // namespace horde
