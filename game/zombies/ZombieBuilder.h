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
// ZombieBodyPart. Parts that break off share the builder's pooled piece and blood templates.
#include "engine/anim/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/zombies/ZombieDef.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace VARN::Toolkit::Pooling {
class ObjectTemplate;
}

namespace horde {

class ZombieBuilder {
public:
    ZombieBuilder(ZombieDef def, engine::anim::AnimatorControllerPtr controller);
    ~ZombieBuilder();

    engine::GameObject* Build(engine::Scene& scene, engine::GameObject* parent) const;
    const ZombieDef& def() const { return def_; }

private:
    ZombieDef def_;
    engine::anim::AnimatorControllerPtr controller_;
    std::vector<engine::render::MeshPtr> partMeshes_;
    std::vector<engine::render::MaterialPtr> partMaterials_;
    std::unique_ptr<VARN::Toolkit::Pooling::ObjectTemplate> pieceTemplate_;
    std::unique_ptr<VARN::Toolkit::Pooling::ObjectTemplate> bloodTemplate_;
};

} // namespace horde
