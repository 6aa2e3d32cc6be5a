/*
 * Switches between skinned renderers, a baked static mesh and nothing visible. SetMode applies
 * HIDDEN and SKINNED at once, but STATIC may need several frames, so `running_` keeps Update
 * calling TryConvert until the snapshot is shown.
 */
#include "game/zombies/StaticRendererFromSkinned.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace horde {

void StaticRendererFromSkinned::Awake() {
    // TryConvert dereferences this mesh when baking, so Awake must run before a switch to STATIC.
    staticMesh_ = std::make_shared<engine::render::Mesh>();
    staticMesh_->name = gameObject().name() + " (static)";
}

void StaticRendererFromSkinned::SetSkinned(bool on) {
    for (const auto& h : skinnedRendererRef) {
        if (auto* r = h.Get()) {
            r->SetEnabled(on);
        }
    }
}

void StaticRendererFromSkinned::SetStatic(bool on) {
    if (auto* r = staticMeshRenderer.Get()) {
        r->SetEnabled(on);
    }
}

void StaticRendererFromSkinned::SetMode(Mode mode) {
    if (mode == mode_) {
        return;
    }
    mode_ = mode;
    switch (mode) {
    case Mode::HIDDEN:
        SetSkinned(false);
        SetStatic(false);
        running_ = false;
        break;
    case Mode::SKINNED:
        SetSkinned(true);
        SetStatic(false);
        running_ = false;
        break;
    case Mode::STATIC:
        staticReady_ = false;
        running_ = true;
        TryConvert();
        break;
    }
}

bool StaticRendererFromSkinned::TryConvert() {
    engine::render::SkinnedMeshRenderer* source = nullptr;
    for (const auto& h : skinnedRendererRef) {
        auto* r = h.Get();
        // There is no early exit, so the last match in the list wins.
        if (r && r->enabled() && r->lodVisible()) {
            source = r;
        }
    }
    if (source == nullptr) {
        // Coming from HIDDEN, the skinned renderers are disabled and cannot pass the test above;
        // enabling them lets a later Update find a source.
        SetSkinned(true);
        return false;
    }
    auto* target = staticMeshRenderer.Get();
    if (target == nullptr || !source->BakeMesh(*staticMesh_)) {
        return false;
    }
    target->SetMesh(staticMesh_);
    target->SetSharedMaterials(source->sharedMaterials());
    if (mode_ == Mode::STATIC) {
        // The skinned renderers go off only after a successful bake, so a failed one does not
        // leave the zombie invisible.
        SetSkinned(false);
        SetStatic(true);
        running_ = false;
        staticReady_ = true;
    }
    return true;
}

void StaticRendererFromSkinned::Update() {
    if (!running_) {
        return;
    }
    const auto* target = staticMeshRenderer.Get();
    if (target == nullptr || !target->enabled()) {
        TryConvert();
    }
}

} // namespace horde
