#pragma once
// Builds zombie object trees from a ZombieDef: the factories behind the zombie templates.
//
//   ZombieBuilder b(def, animatorController);    // meshes and materials made once, shared
//   GameObject* z = b.Build(scene, parent);      // one complete zombie
//
// The tree: a root on the "Zombie" layer with the rigid body and main capsule, the health, the
// attack, the culling, the animator, the skinned renderer (one rigid part per bone), its LOD
// group and static snapshot; a "Static" child with the snapshot renderer; one bone child per
// body part on the "ZombieBodyPart" layer with its trigger collider, kinematic body and
// ZombieBodyPart.
#include "engine/anim/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/zombies/ZombieDef.h"

#include <vector>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace horde {

class ZombieBuilder {
public:
    ZombieBuilder(ZombieDef def, engine::anim::AnimatorControllerPtr controller);

    engine::GameObject* Build(engine::Scene& scene, engine::GameObject* parent) const;
    const ZombieDef& def() const { return def_; }

private:
    ZombieDef def_;
    engine::anim::AnimatorControllerPtr controller_;
    std::vector<engine::render::MeshPtr> partMeshes_;
    std::vector<engine::render::MaterialPtr> partMaterials_;
};

} // namespace horde
