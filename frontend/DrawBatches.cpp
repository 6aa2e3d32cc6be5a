#include "frontend/DrawBatches.h"

#include <algorithm>

namespace horde::frontend {

using engine::render::BlendMode;
using engine::render::DrawItem;

namespace {

bool Transparent(const DrawItem& d) {
    return d.material && d.material->blend != BlendMode::Opaque;
}

} // namespace

void ItemColors(const DrawItem& item, glm::vec4& color, glm::vec4& emission) {
    using namespace engine::render;
    color = {1.0f, 0.0f, 1.0f, 1.0f};
    emission = glm::vec4(0.0f);
    if (item.material) {
        const MaterialProperties& p = item.material->props;
        if (const glm::vec4* c = p.FindColor(kColor)) {
            color = *c;
        } else {
            color = glm::vec4(1.0f);
        }
        if (const glm::vec4* e = p.FindColor(kEmissionColor)) {
            emission = *e;
        }
        if (const glm::vec4* add = p.FindColor("_ColorAdd")) {
            emission += glm::vec4(glm::vec3(*add), 0.0f);
        }
    }
    if (item.block) {
        if (const glm::vec4* c = item.block->FindColor(kColor)) {
            color = *c;
        }
        if (const glm::vec4* e = item.block->FindColor(kEmissionColor)) {
            emission = *e;
        }
    }
    emission.a = 0.0f;
}

const engine::render::TextureProperty* ItemTexture(const DrawItem& item) {
    using engine::render::kMainTex;
    const engine::render::TextureProperty* t = item.block ? item.block->FindTexture(kMainTex) : nullptr;
    if (!t && item.material) {
        t = item.material->props.FindTexture(kMainTex);
    }
    return t && !t->texture.empty() ? t : nullptr;
}

void DrawBatches::Append(const DrawItem& item, bool transparent, bool depthOnly) {
    const engine::render::TextureProperty* texture = depthOnly ? nullptr : ItemTexture(item);
    const engine::render::Material* material = depthOnly ? nullptr : item.material;
    const engine::render::SubMesh range = item.mesh->subMesh(item.subMesh);
    if (range.indexCount == 0) {
        return;
    }
    if (depthOnly && !batches_.empty()) {
        // The next range of the same mesh at the same place extends the draw.
        DrawBatch& last = batches_.back();
        const InstanceData& at = instances_.back();
        if (last.mesh == item.mesh && last.count == 1 &&
            last.indexStart + last.indexCount == range.indexStart && at.model[0] == item.model[0] &&
            at.model[1] == item.model[1] && at.model[2] == item.model[2] && at.model[3] == item.model[3]) {
            last.indexCount += range.indexCount;
            return;
        }
    }
    if (batches_.empty() || batches_.back().mesh != item.mesh ||
        batches_.back().indexStart != range.indexStart || batches_.back().indexCount != range.indexCount ||
        batches_.back().material != material || batches_.back().texture != texture ||
        batches_.back().transparent != transparent) {
        DrawBatch b;
        b.mesh = item.mesh;
        b.indexStart = range.indexStart;
        b.indexCount = range.indexCount;
        b.material = material;
        b.texture = texture;
        b.renderer = item.renderer;
        b.transparent = transparent;
        b.first = static_cast<uint32_t>(instances_.size());
        batches_.push_back(b);
    }
    InstanceData& d = instances_.emplace_back();
    for (int c = 0; c < 4; ++c) {
        d.model[c] = item.model[c];
    }
    if (depthOnly) {
        d.color = glm::vec4(1.0f);
        d.emission = glm::vec4(0.0f);
    } else {
        ItemColors(item, d.color, d.emission);
    }
    ++batches_.back().count;
}

void DrawBatches::Build(std::span<DrawItem> items, const glm::vec3& eye) {
    batches_.clear();
    instances_.clear();
    auto split =
        std::stable_partition(items.begin(), items.end(), [](const DrawItem& d) { return !Transparent(d); });
    std::sort(items.begin(), split, [](const DrawItem& a, const DrawItem& b) {
        if (a.material != b.material) {
            return a.material < b.material;
        }
        const auto* ta = a.block ? a.block->FindTexture(engine::render::kMainTex) : nullptr;
        const auto* tb = b.block ? b.block->FindTexture(engine::render::kMainTex) : nullptr;
        if (ta != tb) {
            return ta < tb;
        }
        if (a.mesh != b.mesh) {
            return a.mesh < b.mesh;
        }
        return a.subMesh < b.subMesh;
    });
    std::stable_sort(split, items.end(), [&](const DrawItem& a, const DrawItem& b) {
        return glm::distance(glm::vec3(a.model[3]), eye) > glm::distance(glm::vec3(b.model[3]), eye);
    });
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->mesh) {
            Append(*it, it >= split, false);
        }
    }
}

void DrawBatches::BuildDepthOnly(std::span<DrawItem> items) {
    batches_.clear();
    instances_.clear();
    // By mesh, then place (so one mesh's ranges at one place follow each other), then range.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.mesh != b.mesh) {
            return a.mesh < b.mesh;
        }
        if (a.renderer != b.renderer) {
            return a.renderer < b.renderer;
        }
        return a.subMesh < b.subMesh;
    });
    for (const DrawItem& item : items) {
        if (item.mesh) {
            Append(item, false, true);
        }
    }
}

size_t DrawBatches::triangles() const {
    size_t n = 0;
    for (const DrawBatch& b : batches_) {
        n += static_cast<size_t>(b.indexCount / 3) * b.count;
    }
    return n;
}

} // namespace horde::frontend
