/*
 * Puts the looks held by the shared AmbianceController onto the object each component sits on: its
 * materials, mesh, collider, visibility, particle colour or a spawned child. The
 * AmbianceSpecialBase pieces run Apply once from OnEnable. AmbianceHide, the spawner and the
 * particle colour also subscribe to OnAmbianceChange, and query the controller again on each call
 * instead of keeping a pointer to an ambiance. Material lists are edited as local copies and take
 * effect only when handed back to the renderer.
 */
#include "game/level/AmbianceOverrides.h"

#include "engine/data/Template.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/level/AmbianceController.h"
#include "game/toolkit/random/SharedRandom.h"

#include <algorithm>

namespace horde {

using engine::render::MaterialPtr;

// The flag is set before Apply runs, so the first enable with autoApply on is the single attempt:
// an Apply that found no renderer or an unknown id is not repeated by a later enable. With
// autoApply off nothing is marked, and Apply is left to other callers.
void AmbianceSpecialBase::OnEnable() {
    if (applied_ || !autoApply) {
        return;
    }
    applied_ = true;
    Apply();
}

void AmbianceSpecialColor::Apply() {
    AmbianceController* amb = AmbianceController::Instance();
    auto* r = gameObject().GetComponent<engine::render::Renderer>();
    if (amb == nullptr || r == nullptr) {
        return;
    }
    MaterialPtr m = amb->GetSpecialMat(id, allowFlip);
    if (!m) {
        engine::Log::Error("AmbianceSpecialColor failed to find special material id " + id);
        return;
    }
    std::vector<MaterialPtr> mats = r->sharedMaterials();
    // The cast keeps the comparison signed. With two slots, indices 0 and 1 pass, while 2 only
    // logs the warning and leaves the renderer untouched.
    if (matIdx < 0 || matIdx >= static_cast<int>(mats.size())) {
        if (matIdx == 0 && mats.empty()) {
            mats.push_back(m); // a renderer authored without a material gets its only slot
            r->SetSharedMaterials(std::move(mats));
        } else {
            engine::Log::Warning("AmbianceSpecialColor: material index " + std::to_string(matIdx) +
                                 " is out of range on " + gameObject().name());
        }
        return;
    }
    mats[static_cast<size_t>(matIdx)] = m;
    r->SetSharedMaterials(std::move(mats));
}

// Entries are applied in order to one local list, so when two name the same slot the later one
// wins. The renderer sees the result in a single SetSharedMaterials at the end.
void AmbianceSpecialColorArray::Apply() {
    AmbianceController* amb = AmbianceController::Instance();
    auto* r = gameObject().GetComponent<engine::render::Renderer>();
    if (amb == nullptr || r == nullptr) {
        return;
    }
    std::vector<MaterialPtr> mats = r->sharedMaterials();
    for (const Entry& e : ids) {
        MaterialPtr m = amb->GetSpecialMat(e.specialMatId, false);
        if (!m) {
            engine::Log::Error("AmbianceSpecialColorArray failed to find special material id " +
                               e.specialMatId);
            // Leaving here drops the local list, including slots already replaced by earlier
            // entries.
            return;
        }
        if (e.rendererIdx < 0 || e.rendererIdx >= static_cast<int>(mats.size())) {
            engine::Log::Error("AmbianceSpecialColorArray failed to set material at index " +
                               std::to_string(e.rendererIdx) + ", renderer max index is " +
                               std::to_string(static_cast<int>(mats.size()) - 1));
            // Unlike an unknown id, a bad index costs just its own entry; the others still apply.
            continue;
        }
        mats[static_cast<size_t>(e.rendererIdx)] = m;
    }
    r->SetSharedMaterials(std::move(mats));
}

void AmbianceSpecialMesh::Apply() {
    AmbianceController* amb = AmbianceController::Instance();
    if (amb == nullptr) {
        return;
    }
    engine::render::MeshPtr mesh = amb->GetSpecialMesh(id);
    if (!mesh) {
        return;
    }
    if (auto* f = gameObject().GetComponent<engine::render::MeshRenderer>()) {
        f->SetMesh(mesh);
    }
    // The collider gets its own MeshData filled from the same positions and indices, so that
    // collisions match the new mesh and not the authored one.
    if (auto* c = gameObject().GetComponent<engine::MeshCollider>()) {
        auto data = std::make_shared<engine::MeshData>();
        data->vertices = mesh->positions;
        data->indices = mesh->indices;
        c->SetMesh(std::move(data));
    }
}

// The subscription calls Apply directly, so ambiance changes take effect whatever autoApply and
// the base class's once-only flag say.
void AmbianceHide::Awake() {
    if (AmbianceController* amb = AmbianceController::Instance()) {
        sub_ = amb->OnAmbianceChange.Subscribe([this] { Apply(); });
    }
}

void AmbianceHide::Apply() {
    AmbianceController* amb = AmbianceController::Instance();
    auto* r = gameObject().GetComponent<engine::render::Renderer>();
    if (amb == nullptr || r == nullptr) {
        return;
    }
    const AmbianceDef* shown = amb->CurrentAmbianceToUse();
    // With no ambiance to show, this is false and the renderer is switched on.
    const bool hidden =
        shown != nullptr && std::find(shown->hiddenElementsIds.begin(), shown->hiddenElementsIds.end(), id) !=
                                shown->hiddenElementsIds.end();
    r->SetEnabled(!hidden);
}

void AmbianceTemplateSpawner::Awake() {
    if (AmbianceController* amb = AmbianceController::Instance()) {
        sub_ = amb->OnAmbianceChange.Subscribe([this] { OnAmbianceChanged(); });
        // Subscribing reports only future changes, so the ambiance already in place is handled
        // here.
        OnAmbianceChanged();
    }
}

void AmbianceTemplateSpawner::OnAmbianceChanged() {
    AmbianceController* amb = AmbianceController::Instance();
    const AmbianceDef* shown = amb ? amb->CurrentAmbianceToUse() : nullptr;
    const SpecialTemplateDef* t = shown ? shown->GetSpecialTemplate(templateId) : nullptr;
    // The child stays when the ambiance has no entry for templateId, or when the entry names the
    // template it was built from. A child that no longer exists is rebuilt even if the name is
    // unchanged.
    if (t == nullptr || (instance_.Get() != nullptr && spawnedTemplate_ == t->templateId)) {
        return;
    }
    if (engine::GameObject* old = instance_.Get()) {
        scene().Destroy(old);
    }
    // Both records are cleared before the lookup below can fail, so after an unknown template the
    // next change tries again. From here amb is not null, since t came from it.
    instance_.Reset();
    spawnedTemplate_.clear();
    const engine::data::TemplateLibrary* lib = amb->templates();
    if (lib == nullptr || lib->Find(t->templateId) == nullptr) {
        engine::Log::Error("AmbianceTemplateSpawner: unknown template " + t->templateId);
        return;
    }
    // One random factor serves all three axes, so the offset lies on the straight line between the
    // two corners, not anywhere in the box: from (0,0,0) to (4,0,2), 0.5 gives (2,0,1).
    const float v = VARN::Toolkit::SharedRandom::MinMax(0.0f, 1.0f);
    const glm::vec3 offset = t->offsetMin + (t->offsetMax - t->offsetMin) * v;
    engine::GameObject* go =
        lib->Instantiate(*lib->Find(t->templateId), scene(), &gameObject(), offset, glm::quat(1, 0, 0, 0));
    if (go != nullptr) {
        instance_ = go->handle();
        spawnedTemplate_ = t->templateId;
    }
}

void AmbiantParticleColor::OnEnable() {
    if (subscribed_) {
        return;
    }
    subscribed_ = true;
    if (AmbianceController* amb = AmbianceController::Instance()) {
        sub_ = amb->OnAmbianceChange.Subscribe([this] { OnAmbianceChanged(); });
        OnAmbianceChanged();
    }
}

void AmbiantParticleColor::OnAmbianceChanged() {
    AmbianceController* amb = AmbianceController::Instance();
    auto* part = gameObject().GetComponent<engine::render::ParticleSystem>();
    // Reads CurrentAmbiance, whereas AmbianceHide and the spawner read CurrentAmbianceToUse.
    const AmbianceDef* chosen = amb ? amb->CurrentAmbiance() : nullptr;
    const SpecialColorDef* c = chosen ? chosen->GetSpecialColor(id) : nullptr;
    if (part == nullptr || c == nullptr) {
        return;
    }
    // The whole definition is copied and set back so that everything but the start colour is kept.
    engine::render::ParticleSystemDef def = part->def();
    def.startColor = c->color;
    part->SetDef(def);
}

} // namespace horde
