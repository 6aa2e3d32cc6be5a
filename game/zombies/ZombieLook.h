#pragma once
// Dresses a zombie at each spawn: one outfit (a mesh per body part: clothes, tears, hair) and one
// skin tint, drawn from its kind's set. The renderer draws the outfit's meshes in the tint's
// material, and each part that can break off flies away as that same mesh and material, so a
// torn-off piece is the part that was shot, as it looked.
//
//   auto set = std::make_shared<ZombieLookSet>();   // shared by every zombie of a kind
//   set->outfits = {{head0, body0, ...}, {head1, body1, ...}};  set->tints = {pale, green};
//   look->Setup(set, skinnedRenderer, parts);        // parts in the renderer's part order
//   look->Dress();                                   // from Zombie::Setup, before the parts
//
// Draws come from the set's own generator, not the game's: a zombie's looks never change what
// happens in a run. Nothing is allocated when dressing. The scene's ZombieLighting (the
// ambiance's) brightens or lights the renderers through their property blocks.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::render {
class Renderer;
class SkinnedMeshRenderer;
} // namespace engine::render

namespace horde {

class ZombieBodyPart;

struct ZombieLookSet {
    // outfits[o][i]: the mesh of body part i in outfit o; every outfit lists every part.
    std::vector<std::vector<engine::render::MeshPtr>> outfits;
    std::vector<engine::render::MaterialPtr> tints; // at least one
    uint64_t state = 0x9E3779B97F4A7C15ull;         // the draws' generator
    uint32_t Next();
};

class ZombieLook : public engine::Component {
public:
    void Setup(std::shared_ptr<ZombieLookSet> set, engine::render::SkinnedMeshRenderer* renderer,
               std::vector<engine::Handle<ZombieBodyPart>> parts,
               engine::render::Renderer* snapshot = nullptr);
    // Draws an outfit and a tint and puts them on; nothing without a set.
    void Dress();
    // Puts on outfit `outfit` in tint `tint` (both wrapped into range).
    void Wear(size_t outfit, size_t tint);

    size_t outfit() const { return outfit_; }
    size_t tint() const { return tint_; }
    const ZombieLookSet* set() const { return set_.get(); }

private:
    std::shared_ptr<ZombieLookSet> set_;
    engine::Handle<engine::render::SkinnedMeshRenderer> renderer_;
    engine::Handle<engine::render::Renderer> snapshot_; // the far snapshot, lit the same
    std::vector<engine::Handle<ZombieBodyPart>> parts_;
    size_t outfit_ = 0;
    size_t tint_ = 0;
};

} // namespace horde
