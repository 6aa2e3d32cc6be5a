#pragma once
// The visual ambiance of the level being played. One shared instance picks the ambiance from
// the level index (every `changeAmbianceSectionCount` levels the next one of the cycle),
// applies fog, sky, sun and ambient light to the scene's render settings, colours the special
// materials, and raises OnAmbianceChange so that scenery pieces adapt (AmbianceOverrides.h).
//
//   amb->Setup(&content.ambiances, &content.templates);    // copies the special materials
//   amb->SetLevelIdx(levelIdx, /*onFire*/ false, /*forceReload*/ true);
//   auto mat = amb->GetSpecialMat("wall", /*allowFlip*/ true);  // null when undefined
//
// With no configuration (or no ambiance in it) SetLevelIdx only records the level.
#include "engine/event/Event.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Handle.h"
#include "game/level/AmbianceDef.h"
#include "game/toolkit/UniqueInstance.h"

#include <map>
#include <string>

namespace engine::data {
class TemplateLibrary;
}

namespace horde {

class AmbianceController : public VARN::Toolkit::UniqueInstance<AmbianceController> {
public:
    // Configuration; both must outlive the controller. Setup copies the special materials
    // and the sky (again, when called again).
    void Setup(const AmbiancesDef* def, const engine::data::TemplateLibrary* templates = nullptr);
    const AmbiancesDef* ambiancesDef() const { return def_; }
    const engine::data::TemplateLibrary* templates() const { return templates_; }

    engine::Handle<engine::render::Light> dirLight; // the sun; none: lights are left alone
    std::map<std::string, glm::vec4> debugColors;
    std::string _debugSkyColorKey = "debug_sky_color";
    bool Flip = false;

    engine::Event<> OnAmbianceChange;

    // Nothing when !forceReload and neither the level nor the fire flag changed.
    void SetLevelIdx(long long levelIdx, bool onFire, bool forceReload);
    // Forces an ambiance (null clears the forcing) and re-applies at once.
    void ForceAmbiance(const AmbianceDef* amb);
    void SetAmbiance(const AmbianceDef& def, bool fire);
    void TryAmbiance(const AmbianceDef& def, bool onFire) { SetAmbiance(def, onFire); }

    // The flipped variant when Flip and allowFlip and it exists, else the material of `id`,
    // else null.
    engine::render::MaterialPtr GetSpecialMat(const std::string& id, bool allowFlip) const;
    // The current ambiance's mesh for `id`, else the first default mesh with it, else null.
    engine::render::MeshPtr GetSpecialMesh(const std::string& id);
    static std::string GetFlippedId(const std::string& id) { return id + "_f"; }

    int ChangeAmbianceSectionCount() const { return def_ ? def_->changeAmbianceSectionCount : 1; }
    const AmbianceDef* CurrentAmbiance() const { return current_; }
    const AmbianceDef* CurrentAmbianceToUse() const { return toUse_; }
    long long CurrentLevelIdx() const { return levelIdx_; }
    long long levelIdx() const { return levelIdx_; }
    bool onFire() const { return onFire_; }
    bool currentlyOnFire() const { return currentlyOnFire_; }
    int CurrentAmbianceIdx() const { return ambianceIdx_; }
    int CurrentAmbianceRealIdx() const { return ambianceRealIdx_; }
    // The entry of the ambiance list that a level plays in (the list repeats; a negative level
    // lands on an entry too); 0 without ambiances.
    int AmbianceRealIdxOfLevel(long long levelIdx) const;
    const engine::render::MaterialPtr& SkyMat() const { return skyMat_; }
    const std::map<std::string, engine::render::MaterialPtr>& SpecialMats() const { return specialMats_; }
    const AmbianceDef* forcedAmbiance() const { return forced_; }

protected:
    void OnInstanceCreated() override;

private:
    void CopyMaterials();
    void ApplyColor(engine::render::Material& m, const SpecialColorDef& sc) const;
    void ApplyChosen();

    const AmbiancesDef* def_ = nullptr;
    const engine::data::TemplateLibrary* templates_ = nullptr;
    const AmbianceDef* current_ = nullptr;
    const AmbianceDef* toUse_ = nullptr;
    const AmbianceDef* forced_ = nullptr;
    long long levelIdx_ = -1;
    bool onFire_ = false;
    bool currentlyOnFire_ = false;
    int ambianceIdx_ = 0;
    int ambianceRealIdx_ = 0;
    engine::render::MaterialPtr skyMat_;
    engine::render::MaterialPtr shownSky_;
    std::map<std::string, engine::render::MaterialPtr> specialMats_;
    std::map<std::string, engine::render::MeshPtr> meshes_;
};

// A copy of an authored material.
engine::render::MaterialPtr MakeMaterialFrom(const MaterialDef& def, const std::string& name);
// The primitive mesh a name stands for ("Box", "Plane", "Sphere", "Cylinder", "Capsule"),
// sized by `size`; null for an unknown name.
engine::render::MeshPtr MakePrimitiveMesh(const std::string& shape, const glm::vec3& size);

} // namespace horde
