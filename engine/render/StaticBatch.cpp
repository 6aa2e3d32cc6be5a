#include "engine/render/StaticBatch.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine::render {

namespace {

constexpr const char* kCastersName = "Static batch";
constexpr const char* kOthersName = "Static batch (no shadows)";

bool Opaque(const std::vector<MaterialPtr>& materials) {
    return std::all_of(materials.begin(), materials.end(),
                       [](const MaterialPtr& m) { return m && m->blend == BlendMode::Opaque; });
}

} // namespace

size_t StaticBatch::Build(GameObject& root) {
    std::vector<MeshRenderer*> found;
    root.GetComponentsInChildren(found);
    size_t merged = 0;
    for (bool casters : {true, false}) {
        if (StaticBatch* b = BuildOne(root, found, casters)) {
            merged += b->merged_;
        }
    }
    return merged;
}

StaticBatch* StaticBatch::BuildOne(GameObject& root, const std::vector<MeshRenderer*>& found, bool casters) {
    const char* name = casters ? kCastersName : kOthersName;
    StaticBatch* batch = nullptr;
    for (GameObject* child : root.children()) {
        if (child->name() == name) {
            batch = child->GetComponent<StaticBatch>();
        }
    }
    auto qualifies = [casters](const MeshRenderer* r) {
        return r->isStatic && r->castShadows == casters && r->enabled() && r->block_.empty() && r->mesh() &&
               Opaque(r->sharedMaterials());
    };
    if (batch == nullptr) {
        if (std::none_of(found.begin(), found.end(), qualifies)) {
            return nullptr;
        }
        GameObject* go = root.scene().CreateObject(name, &root);
        go->SetLayer(root.layer());
        batch = go->AddComponent<StaticBatch>();
        batch->castShadows = casters;
    }
    batch->Release();
    for (MeshRenderer* r : found) {
        if (qualifies(r)) {
            r->batch_ = batch->handle<StaticBatch>();
            batch->sources_.push_back(r->handle<MeshRenderer>());
        }
    }
    batch->Merge();
    return batch;
}

void StaticBatch::Release() {
    for (const Handle<MeshRenderer>& h : sources_) {
        if (MeshRenderer* r = h.Get()) {
            r->batch_.Reset();
        }
    }
    sources_.clear();
}

void StaticBatch::OnDestroy() {
    Release();
}

void StaticBatch::LateUpdate() {
    if (dirty_) {
        Merge();
    }
}

void StaticBatch::Merge() {
    dirty_ = false;
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        mesh_->name = "Static batch of " +
                      (gameObject().parent() ? gameObject().parent()->name() : gameObject().name());
    }
    // Sub-meshes grouped by material, in the order the materials are first met.
    struct Piece {
        const MeshRenderer* renderer;
        uint32_t subMesh;
    };
    std::vector<MaterialPtr> materials;
    std::vector<std::vector<Piece>> groups;
    merged_ = 0;
    bool anyColors = false;
    for (const Handle<MeshRenderer>& h : sources_) {
        const MeshRenderer* r = h.Get();
        if (r == nullptr || !r->isActiveAndEnabled() || !r->lodVisible() || !r->mesh() ||
            !Opaque(r->sharedMaterials())) {
            continue;
        }
        ++merged_;
        anyColors = anyColors || !r->mesh()->colors.empty();
        for (uint32_t s = 0; s < r->mesh()->subMeshCount(); ++s) {
            const auto& slots = r->sharedMaterials();
            const MaterialPtr& m = slots[std::min<size_t>(s, slots.size() - 1)];
            auto it = std::find(materials.begin(), materials.end(), m);
            if (it == materials.end()) {
                materials.push_back(m);
                groups.emplace_back();
                it = materials.end() - 1;
            }
            groups[static_cast<size_t>(it - materials.begin())].push_back({r, s});
        }
    }
    Mesh& out = *mesh_;
    out.ClearArrays();
    const glm::mat4 toBatch = transform().worldToLocal();
    std::vector<uint32_t> remap;
    for (const std::vector<Piece>& group : groups) {
        SubMesh sub{static_cast<uint32_t>(out.indices.size()), 0};
        for (const Piece& piece : group) {
            const Mesh& src = *piece.renderer->mesh();
            const glm::mat4 m = toBatch * piece.renderer->transform().localToWorld();
            const glm::mat3 linear(m);
            const float det = glm::determinant(linear);
            const glm::mat3 normalMatrix =
                std::abs(det) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
            // Only the vertices this sub-mesh uses, each once.
            remap.assign(src.positions.size(), UINT32_MAX);
            const SubMesh range = src.subMesh(piece.subMesh);
            const size_t end =
                std::min<size_t>(src.indices.size(), size_t{range.indexStart} + range.indexCount);
            const size_t first = out.indices.size();
            for (size_t i = range.indexStart; i < end; ++i) {
                const uint32_t v = src.indices[i];
                if (v >= src.positions.size()) {
                    continue;
                }
                if (remap[v] == UINT32_MAX) {
                    remap[v] = static_cast<uint32_t>(out.positions.size());
                    out.positions.push_back(glm::vec3(m * glm::vec4(src.positions[v], 1.0f)));
                    const glm::vec3 n =
                        v < src.normals.size() ? normalMatrix * src.normals[v] : glm::vec3(0, 1, 0);
                    const float len = glm::length(n);
                    out.normals.push_back(len > 0.0f ? n / len : glm::vec3(0, 1, 0));
                    out.uvs.push_back(v < src.uvs.size() ? src.uvs[v] : glm::vec2(0.0f));
                    if (anyColors) {
                        out.colors.push_back(v < src.colors.size() ? src.colors[v] : glm::vec4(1.0f));
                    }
                }
                out.indices.push_back(remap[v]);
            }
            // A mirrored piece (negative scale) turns its triangles inside out: wind them back.
            if (det < 0.0f) {
                for (size_t i = first; i + 2 < out.indices.size(); i += 3) {
                    std::swap(out.indices[i + 1], out.indices[i + 2]);
                }
            }
        }
        sub.indexCount = static_cast<uint32_t>(out.indices.size()) - sub.indexStart;
        out.subMeshes.push_back(sub);
    }
    out.RecalculateBounds();
    materials_ = std::move(materials);
}

Bounds StaticBatch::worldBounds() const {
    if (!mesh_ || mesh_->positions.empty()) {
        const glm::vec3 p = transform().position();
        return {p, p};
    }
    return mesh_->bounds.Transformed(transform().localToWorld());
}

void StaticBatch::AppendDraws(std::vector<DrawItem>& out) const {
    if (!mesh_ || mesh_->indices.empty()) {
        return;
    }
    const glm::mat4& model = transform().localToWorld();
    for (size_t i = 0; i < mesh_->subMeshCount(); ++i) {
        DrawItem item;
        item.mesh = mesh_.get();
        item.subMesh = static_cast<uint32_t>(i);
        item.material = SlotMaterial(i);
        item.model = model;
        item.layer = gameObject().layer();
        item.renderer = this;
        out.push_back(item);
    }
}

} // namespace engine::render
