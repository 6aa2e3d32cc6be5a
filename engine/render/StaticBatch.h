#pragma once
// Static scenery merged per material: the walls, floors and props of a level that never move
// are drawn as one mesh per material instead of one draw each.
//
//   engine::render::StaticBatch::Build(sectionRoot);   // once the level is built and decided
//
// Build gathers the MeshRenderers under `root` (root included) that are active and enabled,
// marked isStatic, have no property block and only opaque materials, and merges their
// sub-meshes by material into one mesh in root's space (vertex colours kept), drawn by a
// StaticBatch on a new child of root, on root's layer: "Static batch" for those that cast
// shadows, "Static batch (no shadows)" for the others (floors: nothing lies below them). The merged renderers
// stop drawing on their own but keep answering isVisible. One of them shown, hidden, destroyed or given
// another mesh or material later is merged again (or left out) at the batch's next LateUpdate; moving one
// after the build is not followed. Building again under the same root replaces the old batches. Returns the
// number of renderers merged.
#include "engine/render/Renderer.h"

#include <vector>

namespace engine::render {

class StaticBatch : public Renderer {
public:
    static size_t Build(GameObject& root);

    // The merged mesh (one sub-mesh per material slot) and how many renderers it holds.
    const MeshPtr& mesh() const { return mesh_; }
    size_t sourceCount() const { return merged_; }
    // Merges again at the next LateUpdate.
    void MarkDirty() { dirty_ = true; }

    Bounds worldBounds() const override;
    void AppendDraws(std::vector<DrawItem>& out) const override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // One batch: the renderers of `found` whose castShadows is `casters`.
    static StaticBatch* BuildOne(GameObject& root, const std::vector<MeshRenderer*>& found, bool casters);
    void Merge();
    void Release();

    std::vector<Handle<MeshRenderer>> sources_;
    MeshPtr mesh_;
    size_t merged_ = 0;
    bool dirty_ = false;
    mutable std::vector<MeshPart> scratch_;
};

} // namespace engine::render
