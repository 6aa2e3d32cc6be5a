#include "engine/render/Renderer.h"

#include "engine/log/Log.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/StaticBatch.h"
#include "engine/scene/GameObject.h"

#include <limits>

namespace engine::render {

namespace {
// sharedMaterial returns a reference, so the no-slot case needs a null pointer that outlives the
// call.
const MaterialPtr kNoMaterial;
} // namespace

// A null material still takes up slot 0, so material() has to check for no slots and for a null
// slot.
Renderer::Renderer(MaterialPtr material) {
    materials_.push_back(std::move(material));
}

const MaterialPtr& Renderer::sharedMaterial() const {
    return materials_.empty() ? kNoMaterial : materials_.front();
}

void Renderer::SetSharedMaterial(MaterialPtr material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_.front() = std::move(material);
    }
    instanced_ = false;
    BatchChanged();
}

void Renderer::SetSharedMaterial(size_t index, MaterialPtr material) {
    if (index >= materials_.size()) {
        Log::Warning("Renderer: material slot " + std::to_string(index) + " out of range on " +
                     gameObject().name());
        return;
    }
    materials_[index] = std::move(material);
    if (index == 0) {
        instanced_ = false;
    }
    BatchChanged();
}

Material* Renderer::material() {
    if (materials_.empty() || !materials_.front()) {
        return nullptr;
    }
    // The clone replaces the shared material in slot 0, so edits through the returned pointer
    // leave other users of the original alone. Later calls return the same clone.
    if (!instanced_) {
        materials_.front() = materials_.front()->Clone(materials_.front()->name + " (Instance)");
        instanced_ = true;
    }
    return materials_.front().get();
}

// Slots past the end fall back to the last one: with 2 slots, slot 3 reads index 1. The result is
// null with no slots or when the chosen slot is null.
const Material* Renderer::SlotMaterial(size_t slot) const {
    if (materials_.empty()) {
        return nullptr;
    }
    return materials_[slot < materials_.size() ? slot : materials_.size() - 1].get();
}

void Renderer::BatchChanged() const {
    if (Renderer* b = batch_.Get()) {
        static_cast<StaticBatch*>(b)->MarkDirty();
    }
}

bool Renderer::IsVisibleFrom(const Camera& camera) const {
    // The flag and layer tests come first, so hidden renderers skip the bounds work, which for a
    // skinned mesh visits every part.
    if (!isActiveAndEnabled() || !lodVisible_ || !camera.isActiveAndEnabled() ||
        !camera.SeesLayer(gameObject().layer())) {
        return false;
    }
    const Bounds b = worldBounds();
    return camera.SphereInFrustum(b.center(), b.radius());
}

bool Renderer::isVisible() const {
    const Camera* cam = RenderWorld::Of(scene()).mainCamera();
    return cam && IsVisibleFrom(*cam);
}

void Renderer::OnEnable() {
    RenderWorld::Of(scene()).Add(*this);
    BatchChanged();
}
void Renderer::OnDisable() {
    RenderWorld::Of(scene()).Remove(*this);
    BatchChanged();
}

Bounds MeshRenderer::worldBounds() const {
    // Without a mesh the box shrinks to a point at the object's position.
    if (!mesh_) {
        glm::vec3 p = transform().position();
        return {p, p};
    }
    return mesh_->bounds.Transformed(transform().localToWorld());
}

void MeshRenderer::AppendDraws(std::vector<DrawItem>& out) const {
    if (!mesh_ || mesh_->indices.empty()) {
        return;
    }
    const glm::mat4& model = transform().localToWorld();
    const size_t subs = mesh_->subMeshCount();
    for (size_t i = 0; i < subs; ++i) {
        DrawItem item;
        item.mesh = mesh_.get();
        item.subMesh = static_cast<uint32_t>(i);
        // The sub-mesh index doubles as the material slot here; skinned parts name their slot
        // instead.
        item.material = SlotMaterial(i);
        item.block = block_.empty() ? nullptr : &block_;
        item.model = model;
        item.layer = gameObject().layer();
        item.renderer = this;
        out.push_back(item);
    }
}

glm::mat4 SkinnedMeshRenderer::PartMatrix(const Part& p, bool& ok) const {
    ok = true;
    // A bone that was never set means the renderer's own object. A bone that was set but no longer
    // resolves clears `ok`, and callers must then skip the part and ignore the identity matrix.
    if (p.bone.IsNull()) {
        return transform().localToWorld() * p.offset;
    }
    GameObject* bone = p.bone.Get();
    if (!bone) {
        ok = false;
        return glm::mat4(1.0f);
    }
    return bone->transform().localToWorld() * p.offset;
}

bool SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    // The scratch list and `out` keep their capacity: zombies bake as they change display mode.
    bakeScratch_.clear();
    const glm::mat4 toLocal = transform().worldToLocal();
    for (const Part& p : parts_) {
        bool ok = false;
        glm::mat4 m = PartMatrix(p, ok);
        if (ok && p.mesh) {
            // Goes from part space to world space through the bone, then into this object's space,
            // so the baked mesh can be drawn with this object's transform.
            bakeScratch_.push_back({p.mesh, toLocal * m});
        }
    }
    if (bakeScratch_.empty()) {
        Log::Warning("SkinnedMeshRenderer: nothing to bake on " + gameObject().name());
        return false;
    }
    if (out.name.empty()) {
        out.name = gameObject().name() + " (Baked)";
    }
    CombineInto(out, bakeScratch_);
    bakeScratch_.clear(); // the parts' meshes are not held past the bake
    return true;
}

Bounds SkinnedMeshRenderer::worldBounds() const {
    Bounds b;
    bool any = false;
    for (const Part& p : parts_) {
        bool ok = false;
        glm::mat4 m = PartMatrix(p, ok);
        if (!ok || !p.mesh) {
            continue;
        }
        Bounds pb = p.mesh->bounds.Transformed(m);
        // The first usable part replaces the default box, so the default values never widen the
        // result.
        if (!any) {
            b = pb;
            any = true;
        } else {
            b.min = glm::min(b.min, pb.min);
            b.max = glm::max(b.max, pb.max);
        }
    }
    if (!any) {
        glm::vec3 pos = transform().position();
        return {pos, pos};
    }
    return b;
}

void SkinnedMeshRenderer::AppendDraws(std::vector<DrawItem>& out) const {
    for (const Part& p : parts_) {
        bool ok = false;
        glm::mat4 m = PartMatrix(p, ok);
        if (!ok || !p.mesh || p.mesh->indices.empty()) {
            continue;
        }
        const size_t subs = p.mesh->subMeshCount();
        for (size_t i = 0; i < subs; ++i) {
            DrawItem item;
            item.mesh = p.mesh.get();
            item.subMesh = static_cast<uint32_t>(i);
            // All sub-meshes of a part share the part's one slot.
            item.material = SlotMaterial(p.materialSlot);
            item.block = block_.empty() ? nullptr : &block_;
            item.model = m;
            item.layer = gameObject().layer();
            item.renderer = this;
            out.push_back(item);
        }
    }
}

} // namespace engine::render
