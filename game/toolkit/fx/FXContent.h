#pragma once
// The effects of a content folder: effect templates and camera shakes.
//
//   fx/shakes/<id>.json      one FXCamShakeDef each (its id is the file's stem)
//   fx/templates/<id>.json   effect templates: an FX on the root, particle systems, a release delay
//
//   engine::data::LoadErrors errors;
//   auto fx = LoadFXContent("content", errors);        // every problem, with file and path
//   FX::TryPlayInstance(fx->Find("explosion"), &grenadeObject);
//   FXCamShake::Shake(scene, "MainCamera", fx->FindShake("player_hit"));
//
// In a template, the FX names its shake by id: "camShake": "explosion". A content folder without
// an fx folder gives empty content and no error.
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RecordCatalog.h"
#include "engine/data/Template.h"
#include "game/toolkit/fx/FX.h"
#include "game/toolkit/fx/FXCamShakeDef.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace VARN::Toolkit {

// Registers "FX", "DelayedDestroy", "FacingCamera", "FXAnimatorTrigger", "FXCamShake" and, unless
// already registered, "ParticleSystem" (fields: duration, looping, lifetime, speed and size as
// [min, max], startColor, endColor, endSizeMultiplier, gravityModifier, drag, rateOverTime,
// burst, maxParticles, shape "Point"/"Sphere"/"Cone"/"Box", shapeRadius, shapeAngle,
// worldSpace, unscaledTime).
void RegisterFXComponents(engine::data::ComponentRegistry& registry);

class FXContent {
public:
    FXContent();
    FXContent(const FXContent&) = delete;
    FXContent& operator=(const FXContent&) = delete;

    // The pooled template of that id; null when unknown.
    const FXTemplate* Find(std::string_view id) const;
    const FXCamShakeDef* FindShake(std::string_view id) const;
    const engine::data::TemplateLibrary& library() const { return *library_; }
    std::map<std::string, std::unique_ptr<FXTemplate>, std::less<>>& templates() { return templates_; }
    size_t ShakeCount() const { return shakes_.size(); }

private:
    friend std::unique_ptr<FXContent> LoadFXContent(const std::string&, engine::data::LoadErrors&);
    std::map<std::string, std::unique_ptr<FXCamShakeDef>, std::less<>> shakes_;
    engine::data::RecordCatalog records_;
    std::unique_ptr<engine::data::ComponentRegistry> registry_;
    std::unique_ptr<engine::data::TemplateLibrary> library_;
    std::map<std::string, std::unique_ptr<FXTemplate>, std::less<>> templates_;
};

// Never null; check `errors`.
std::unique_ptr<FXContent> LoadFXContent(const std::string& contentDir, engine::data::LoadErrors& errors);

} // namespace VARN::Toolkit
