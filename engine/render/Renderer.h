#pragma once
// Components that draw meshes. A renderer holds material slots (shared materials, one per
// sub-mesh) and an optional per-renderer property block whose values override the material's
// for this renderer only. The component's enabled flag shows or hides it.
//
//   auto* r = go->AddComponent<engine::render::MeshRenderer>(engine::render::MakeBox(), material);
//   r->SetSharedMaterials({bodyMat, headMat});
//   r->propertyBlock().SetColor("_Color", red);   // this renderer only
//   r->SetEnabled(false);                          // hidden
//
// Renderers register with the scene's RenderWorld while active and enabled; backends read them
// through RenderWorld::BuildDrawList.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>
#include <vector>

namespace engine::render {

class Camera;
class Renderer;

// One mesh range to draw with one material.
struct DrawItem {
    const Mesh* mesh = nullptr;
    uint32_t subMesh = 0;
    const Material* material = nullptr;
    const MaterialProperties* block = nullptr; // per-renderer overrides, null when empty
    glm::mat4 model{1.0f};
    int layer = 0;
    const Renderer* renderer = nullptr;
};

class Renderer : public Component {
public:
    Renderer() = default;
    explicit Renderer(MaterialPtr material);

    // Material slots. Null slots are kept (drawn with the backend's default material).
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials) {
        materials_ = std::move(materials);
        BatchChanged();
    }
    // First slot; null when there is none.
    const MaterialPtr& sharedMaterial() const;
    // Replaces the first slot (adds it when there are no slots).
    void SetSharedMaterial(MaterialPtr material);
    // Replaces slot `index`; out of range logs a warning and does nothing.
    void SetSharedMaterial(size_t index, MaterialPtr material);
    // A private copy of slot 0, made on first use and kept in slot 0 ("<name> (Instance)").
    // Null when the renderer has no material.
    Material* material();

    // Values set here override the materials' for this renderer.
    MaterialProperties& propertyBlock() { return block_; }
    const MaterialProperties& propertyBlock() const { return block_; }
    void ClearPropertyBlock() { block_.Clear(); }

    bool castShadows = true;
    // Scenery that never moves, hides or changes mesh once its level is built: StaticBatch::Build
    // merges it with the rest of its material (see StaticBatch.h).
    bool isStatic = false;
    // Merged into a static batch, which draws it instead.
    bool staticBatched() const { return batch_.Get() != nullptr; }
    // Drawing layer and order among transparent things (sprites, effects); "Default", 0.
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Set by a level-of-detail group; a renderer hidden by its group is not drawn.
    bool lodVisible() const { return lodVisible_; }
    void SetLodVisible(bool visible) { lodVisible_ = visible; }

    // Drawn by `camera` this frame: active and enabled, shown by its LOD group, on the camera's
    // mask and inside its frustum.
    bool IsVisibleFrom(const Camera& camera) const;
    // IsVisibleFrom the scene's main camera; false without one.
    bool isVisible() const;

    // World-space box around what this renderer draws.
    virtual Bounds worldBounds() const = 0;
    // Appends what to draw this frame (nothing for a missing mesh).
    virtual void AppendDraws(std::vector<DrawItem>& out) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    const Material* SlotMaterial(size_t slot) const;
    // Tells the batch holding this renderer to merge again (it was shown, hidden or changed).
    void BatchChanged() const;
    std::vector<MaterialPtr> materials_;
    MaterialProperties block_{"property block"};
    bool instanced_ = false;
    bool lodVisible_ = true;

private:
    friend class RenderWorld;
    friend class StaticBatch;
    size_t registryIndex_ = SIZE_MAX;
    Handle<Renderer> batch_;
};

// Draws one mesh (every sub-mesh with the matching material slot; the last slot serves extra
// sub-meshes) at its object's transform.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material)
        : Renderer(std::move(material)), mesh_(std::move(mesh)) {}

    const MeshPtr& mesh() const { return mesh_; }
    void SetMesh(MeshPtr mesh) {
        mesh_ = std::move(mesh);
        BatchChanged();
    }

    Bounds worldBounds() const override;
    void AppendDraws(std::vector<DrawItem>& out) const override;

private:
    MeshPtr mesh_;
};

// A mesh made of rigid parts that follow bone objects (a character's limbs). Drawing places each
// part at its bone. BakeMesh freezes the current pose into one static mesh in this object's
// space, e.g. to swap a distant character for a cheap static copy.
class SkinnedMeshRenderer : public Renderer {
public:
    struct Part {
        MeshPtr mesh;
        Handle<GameObject> bone; // null: the renderer's own object
        glm::mat4 offset{1.0f};  // part space -> bone space
        uint32_t materialSlot = 0;
    };

    SkinnedMeshRenderer() = default;
    explicit SkinnedMeshRenderer(MaterialPtr material) : Renderer(std::move(material)) {}

    void AddPart(Part part) { parts_.push_back(std::move(part)); }
    const std::vector<Part>& parts() const { return parts_; }
    // Draws part `index` with another mesh (a character's other outfit); out of range does nothing.
    void SetPartMesh(size_t index, MeshPtr mesh) {
        if (index < parts_.size()) {
            parts_[index].mesh = std::move(mesh);
        }
    }
    void ClearParts() { parts_.clear(); }

    // Writes the posed parts into `out` (replacing its contents), in this object's local space,
    // one sub-mesh per part. Parts with a destroyed bone are skipped. Returns false when nothing
    // could be baked.
    bool BakeMesh(Mesh& out) const;

    Bounds worldBounds() const override;
    void AppendDraws(std::vector<DrawItem>& out) const override;

private:
    glm::mat4 PartMatrix(const Part& p, bool& ok) const;
    std::vector<Part> parts_;
    mutable std::vector<MeshPart> bakeScratch_;
};

} // namespace engine::render
