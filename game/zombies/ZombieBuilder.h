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
//
// With outfits (a mesh per body part for each, from the kind's model file) every zombie gets a
// ZombieLook that dresses it at each spawn in one outfit and one of the def's tints; without,
// each part is a plain box or capsule of its authored colour.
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

struct ZombieLookSet;

// The joint a limb turns about: the end of its capsule nearest the torso's top edge (an arm's
// shoulder) or bottom edge (a leg's hip); mesh makers and the gait agree on it.
glm::vec3 LimbJoint(const ZombieBodyPartDef& limb, const ZombieBodyPartDef* torso);

class ZombieBuilder {
public:
    // outfits[o][i]: body part i's mesh in outfit o (every outfit lists every part); empty for
    // the plain shapes.
    ZombieBuilder(ZombieDef def, engine::anim::AnimatorControllerPtr controller,
                  std::vector<std::vector<engine::render::MeshPtr>> outfits = {});
    ~ZombieBuilder();

    engine::GameObject* Build(engine::Scene& scene, engine::GameObject* parent) const;
    const ZombieDef& def() const { return def_; }
    // The outfits and tints its zombies are dressed in; null for the plain shapes.
    const ZombieLookSet* looks() const { return looks_.get(); }

private:
    ZombieDef def_;
    engine::anim::AnimatorControllerPtr controller_;
    std::vector<engine::render::MeshPtr> partMeshes_;
    std::vector<engine::render::MaterialPtr> partMaterials_;
    std::shared_ptr<ZombieLookSet> looks_; // null without outfits
    std::unique_ptr<VARN::Toolkit::Pooling::ObjectTemplate> pieceTemplate_;
    std::unique_ptr<VARN::Toolkit::Pooling::ObjectTemplate> bloodTemplate_;
};

} // namespace horde
