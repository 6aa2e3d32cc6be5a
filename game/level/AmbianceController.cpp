#include "game/level/AmbianceController.h"

#include "engine/log/Log.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/zombies/ZombieLighting.h"

namespace horde {

using engine::render::MaterialPtr;
using engine::render::MeshPtr;

MaterialPtr MakeMaterialFrom(const MaterialDef& def, const std::string& name) {
    MaterialPtr m = engine::render::MakeMaterial(name, def.color, def.shader);
    if (!def.texture.empty()) {
        m->props.SetTexture(engine::render::kMainTex, def.texture);
    }
    m->SetMainTextureScale(def.textureScale);
    m->props.SetFloat(engine::render::kGlossiness, def.glossiness);
    if (def.worldTiling > 0.0f) {
        m->props.SetFloat(engine::render::kWorldTiling, def.worldTiling);
    }
    for (const std::string& p : def.properties) {
        m->props.SetColor(p, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    }
    return m;
}

// Reads size as full extents, so round shapes halve x for their radius: a Cylinder of size (2, 3,
// 2) gets radius 1 and height 3. Plane ignores y, and an unknown shape gives null.
MeshPtr MakePrimitiveMesh(const std::string& shape, const glm::vec3& size) {
    using namespace engine::render;
    if (shape == "Box") {
        return MakeBox(size);
    }
    if (shape == "Plane") {
        return MakePlane({size.x, size.z});
    }
    if (shape == "Sphere") {
        return MakeSphere(size.x * 0.5f);
    }
    if (shape == "Cylinder") {
        return MakeCylinder(size.x * 0.5f, size.y);
    }
    if (shape == "Capsule") {
        return MakeCapsule(size.x * 0.5f, size.y);
    }
    return nullptr;
}

void AmbianceController::OnInstanceCreated() {
    CopyMaterials();
}

// Drops the ambiance pointers and cached meshes that came from the previous definitions, but
// applies no ambiance itself. The level index and fire flag are kept, so a following SetLevelIdx
// with the same values needs forceReload to take effect.
void AmbianceController::Setup(const AmbiancesDef* def, const engine::data::TemplateLibrary* templates) {
    def_ = def;
    templates_ = templates;
    current_ = toUse_ = forced_ = nullptr;
    meshes_.clear();
    CopyMaterials();
}

void AmbianceController::CopyMaterials() {
    specialMats_.clear();
    skyMat_.reset();
    if (def_ == nullptr) {
        return;
    }
    for (const SpecialMatDef& s : def_->specialsMatRef) {
        specialMats_[s.id] = MakeMaterialFrom(s.materialRef, s.materialRef.name + "_" + s.id);
        if (s.flippable) {
            // The flipped twin is a separate material with its vertical texture scale negated, (1,
            // 2) becoming (1, -2). It is stored under its own id so both versions can be in use at
            // once.
            MaterialPtr f = MakeMaterialFrom(s.materialRef, s.materialRef.name + "_" + s.id + "_f");
            glm::vec2 scale = f->mainTextureScale();
            scale.y = -scale.y;
            f->SetMainTextureScale(scale);
            specialMats_[GetFlippedId(s.id)] = f;
        }
    }
    skyMat_ = MakeMaterialFrom(def_->skyMatRef, def_->skyMatRef.name);
    // The base sky is shown at once; SetAmbiance replaces it when an ambiance is applied.
    engine::render::RenderWorld::Of(scene()).settings().skybox = skyMat_;
}

void AmbianceController::SetLevelIdx(long long levelIdx, bool onFire, bool forceReload) {
    // Unchanged input returns before ApplyChosen, so no material is touched and OnAmbianceChange
    // does not fire.
    if (!forceReload && levelIdx == levelIdx_ && onFire == onFire_) {
        return;
    }
    levelIdx_ = levelIdx;
    onFire_ = onFire;
    ApplyChosen();
}

// With 5 levels per ambiance and 3 ambiances, level 12 gives 12 / 5 = 2, and level 17 gives 3,
// which wraps to 0. A section count of 0 keeps the first ambiance for every level.
int AmbianceController::AmbianceRealIdxOfLevel(long long levelIdx) const {
    if (def_ == nullptr || def_->ambiances.empty()) {
        return 0;
    }
    const int per = def_->changeAmbianceSectionCount;
    const long long idx = per == 0 ? 0 : levelIdx / per;
    // For level -7 in that setup the quotient is -1, and (-1 % 3 + 3) % 3 = 2. Adding count is
    // needed because % keeps the sign of its left operand.
    const long long count = static_cast<long long>(def_->ambiances.size());
    // A negative index (no level yet) still lands on an entry of the cycle.
    return static_cast<int>(((idx % count) + count) % count);
}

// A forced ambiance stays in effect across level changes until null is passed, which returns to
// the level's own choice.
void AmbianceController::ForceAmbiance(const AmbianceDef* amb) {
    forced_ = amb;
    ApplyChosen();
}

void AmbianceController::ApplyChosen() {
    const AmbianceDef* chosen = forced_;
    if (chosen == nullptr) {
        if (def_ == nullptr || def_->ambiances.empty()) {
            return;
        }
        const int per = def_->changeAmbianceSectionCount;
        // ambianceIdx_ keeps counting past the end of the list while ambianceRealIdx_ wraps.
        // Neither is updated while an ambiance is forced.
        ambianceIdx_ = static_cast<int>(per == 0 ? 0 : levelIdx_ / per);
        ambianceRealIdx_ = AmbianceRealIdxOfLevel(levelIdx_);
        chosen = &def_->ambiances[static_cast<size_t>(ambianceRealIdx_)];
    }
    SetAmbiance(*chosen, onFire_);
}

void AmbianceController::SetAmbiance(const AmbianceDef& def, bool fire) {
    current_ = &def;
    const AmbianceDef* fireDef = def.FireAmbiance();
    const AmbianceDef& u = fire && fireDef ? *fireDef : def;
    toUse_ = &u;
    currentlyOnFire_ = fire;

    // The zombies spawned from now on are lit for this ambiance (its fire variant keeps them so).
    ZombieLighting& zombies = ZombieLighting::Of(scene());
    zombies.brightness = def.zombieBrightness;
    zombies.emission = def.zombieEmission;

    auto& settings = engine::render::RenderWorld::Of(scene()).settings();
    settings.fog.enabled = true;
    settings.fog.color = glm::vec3(u.fogColor);
    for (const SpecialColorDef& sc : u.specialColors) {
        MaterialPtr m = GetSpecialMat(sc.id, false);
        if (!m) {
            engine::Log::Error("Ambiance " + u.name + " is trying to set undefined special material " +
                               sc.id + ". Please check ambiance or define it in AmbianceController ");
        } else {
            ApplyColor(*m, sc);
        }
        if (MaterialPtr f = GetSpecialMat(GetFlippedId(sc.id), false)) {
            ApplyColor(*f, sc);
        }
    }

    shownSky_ = def.skyMat ? MakeMaterialFrom(*def.skyMat, def.skyMat->name) : skyMat_;
    if (shownSky_) {
        auto dbg = debugColors.find(_debugSkyColorKey);
        if (dbg != debugColors.end()) {
            shownSky_->props.SetColor("_SkyColor1", dbg->second);
            shownSky_->props.SetColor("_SkyColor2", dbg->second);
            shownSky_->props.SetColor("_SkyColor3", dbg->second);
        } else {
            shownSky_->props.SetTexture(engine::render::kMainTex, def.skyPano);
        }
    }
    settings.skybox = shownSky_;

    const FogDistance& fog =
        def.fogDistance ? *def.fogDistance : (def_ ? def_->defaultFogDistance : FogDistance{});
    settings.fog.start = fog.start;
    settings.fog.end = fog.end;

    if (def.changeDirLight) {
        if (engine::render::Light* sun = dirLight.Get()) {
            sun->SetColor(glm::vec3(def.dirLightColor));
            sun->transform().SetRotation(glm::quat(glm::radians(def.dirLightRotation)));
            sun->SetIntensity(def.dirLightIntensity);
        }
    }
    if (def.changeEnvironnementLighting) {
        settings.ambient.sky = glm::vec3(def.skyColor);
        settings.ambient.equator = glm::vec3(def.equatorColor);
        settings.ambient.ground = glm::vec3(def.groundColor);
    }
    // Like the lights, the look is the base ambiance's.
    const AmbianceLookDef& look = def.look;
    settings.skyZenith = look.skyZenith.a > 0.0f ? glm::vec3(look.skyZenith) : settings.ambient.sky;
    settings.rim = {glm::vec3(look.rimColor), look.rimPower, look.rimFill};
    settings.grading = {look.exposure, look.contrast, look.saturation, glm::vec3(look.gain), look.vignette};
    OnAmbianceChange.Invoke();
}

void AmbianceController::ApplyColor(engine::render::Material& m, const SpecialColorDef& sc) const {
    auto& props = m.props;
    auto dbg = debugColors.find(sc.id);
    // A debug colour replaces the tint, added and emission colours and clears the main texture,
    // then returns so the authored values cannot cover it.
    if (dbg != debugColors.end()) {
        props.SetColor("_TintColor", dbg->second);
        props.SetColor("_ColorAdd", dbg->second);
        props.SetColor(engine::render::kEmissionColor, dbg->second);
        props.SetTexture(engine::render::kMainTex, "");
        return;
    }
    m.SetColor(sc.color);
    // Optional properties are written only if the material already has them, so one colour
    // definition can serve materials with different property sets.
    if (props.HasColor("_TintColor")) {
        props.SetColor("_TintColor", sc.color);
    }
    if (props.HasColor("_ColorAdd")) {
        props.SetColor("_ColorAdd", sc.colorAdd);
    }
    if (props.HasColor(engine::render::kEmissionColor)) {
        props.SetFloat("_EMISSION", 1.0f);
        props.SetColor(engine::render::kEmissionColor, sc.colorEmission);
    }
    if (props.HasTexture("_EmissionMap") && !sc.textureEmission.empty()) {
        props.SetTexture("_EmissionMap", sc.textureEmission);
    }
    if (!sc.texture.empty()) {
        props.SetTexture(engine::render::kMainTex, sc.texture);
    } else if (def_ != nullptr) {
        // With no texture of its own, the colour restores the one from the material's definition;
        // otherwise the previous ambiance's texture would remain.
        for (const SpecialMatDef& s : def_->specialsMatRef) {
            if (s.id == sc.id) {
                props.SetTexture(engine::render::kMainTex, s.materialRef.texture);
                break;
            }
        }
    }
}

MaterialPtr AmbianceController::GetSpecialMat(const std::string& id, bool allowFlip) const {
    if (Flip && allowFlip) {
        // A material without a flipped twin falls through to the plain lookup, so callers still
        // get something to draw with.
        auto f = specialMats_.find(GetFlippedId(id));
        if (f != specialMats_.end()) {
            return f->second;
        }
    }
    auto it = specialMats_.find(id);
    return it == specialMats_.end() ? nullptr : it->second;
}

// The current ambiance's mesh takes precedence over the default with the same id. The result is
// null when neither defines the id or the shape is unknown.
MeshPtr AmbianceController::GetSpecialMesh(const std::string& id) {
    const SpecialMeshDef* m = current_ ? current_->GetSpecialMesh(id) : nullptr;
    if (m == nullptr && def_ != nullptr) {
        for (const SpecialMeshDef& d : def_->defaultMeshes) {
            if (d.id == id) {
                m = &d;
                break;
            }
        }
    }
    if (m == nullptr) {
        return nullptr;
    }
    // Keyed by shape and size rather than id, so different ids with equal dimensions share one
    // mesh, as in "Box/1.000000,2.000000,1.000000".
    const std::string key = m->sharedMesh + "/" + std::to_string(m->size.x) + "," +
                            std::to_string(m->size.y) + "," + std::to_string(m->size.z);
    auto it = meshes_.find(key);
    if (it != meshes_.end()) {
        return it->second;
    }
    MeshPtr mesh = MakePrimitiveMesh(m->sharedMesh, m->size);
    meshes_[key] = mesh;
    return mesh;
}

// Returns the first match in list order, so a later duplicate id is never reached. The pointer
// refers into the vector and is valid only while that vector is unchanged; the two lookups below
// work the same way.
const SpecialColorDef* AmbianceDef::GetSpecialColor(const std::string& id) const {
    for (const auto& c : specialColors) {
        if (c.id == id) {
            return &c;
        }
    }
    return nullptr;
}

const SpecialTemplateDef* AmbianceDef::GetSpecialTemplate(const std::string& id) const {
    for (const auto& t : specialTemplates) {
        if (t.id == id) {
            return &t;
        }
    }
    return nullptr;
}

const SpecialMeshDef* AmbianceDef::GetSpecialMesh(const std::string& id) const {
    for (const auto& m : specialMeshes) {
        if (m.id == id) {
            return &m;
        }
    }
    return nullptr;
}

} // namespace horde
