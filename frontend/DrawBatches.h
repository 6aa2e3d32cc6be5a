#pragma once
// Turns a frame's draw items into instanced draws. Items drawing the same mesh range with the
// same material (and the same texture override) become one draw; what may differ between them
// (model matrix, colour, emission: the material's, overridden by the renderer's property block)
// goes into per-instance data. Needs no GL context.
//
//   DrawBatches batches;
//   batches.Build(items, eye);            // opaque grouped, transparent far to near
//   for (const DrawBatch& b : batches.batches()) { ... b.first, b.count into instances() ... }
//
// Opaque batches come first, ordered by material so state changes are few; transparent items
// keep their far-to-near order and only neighbours merge. Shadow casters group by mesh range
// alone (BuildDepthOnly): the shadow map needs no colour, and the sub-meshes of one mesh at one
// place (a merged scenery batch, a baked zombie) that follow each other are one draw. Vectors keep their
// capacity, so a steady frame allocates nothing.
#include "engine/render/Renderer.h"

#include <span>
#include <vector>

namespace horde::frontend {

// 96 bytes per instance: the model matrix's columns, then colour and emission.
struct InstanceData {
    glm::vec4 model[4];
    glm::vec4 color;
    glm::vec4 emission;
};

struct DrawBatch {
    const engine::render::Mesh* mesh = nullptr;
    uint32_t indexStart = 0; // the range of mesh->indices drawn
    uint32_t indexCount = 0;
    const engine::render::Material* material = nullptr;       // null: the default (magenta)
    const engine::render::TextureProperty* texture = nullptr; // null: untextured
    const engine::render::Renderer* renderer = nullptr;       // of the first instance
    bool transparent = false;
    uint32_t first = 0; // into instances()
    uint32_t count = 0;
};

class DrawBatches {
public:
    // Sorts `items` in place and fills the batches. Items without a mesh are left out.
    void Build(std::span<engine::render::DrawItem> items, const glm::vec3& eye);
    void BuildDepthOnly(std::span<engine::render::DrawItem> items);

    const std::vector<DrawBatch>& batches() const { return batches_; }
    const std::vector<InstanceData>& instances() const { return instances_; }
    // Triangles the batches draw, every instance counted.
    size_t triangles() const;

private:
    void Append(const engine::render::DrawItem& item, bool transparent, bool depthOnly);
    std::vector<DrawBatch> batches_;
    std::vector<InstanceData> instances_;
};

// The colour and emission an item is drawn with: the material's "_Color" and "_EmissionColor"
// (plus "_ColorAdd"), each overridden by the property block; magenta without a material.
void ItemColors(const engine::render::DrawItem& item, glm::vec4& color, glm::vec4& emission);
// The "_MainTex" property the item samples (the block's first), or null.
const engine::render::TextureProperty* ItemTexture(const engine::render::DrawItem& item);

} // namespace horde::frontend
