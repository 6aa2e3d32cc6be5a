/*
 * Loads effect content from JSON and registers the components that templates may use.
 * LoadFXContent reads camera shakes first, then the template folder, and wraps every loaded
 * template in an FXTemplate whose factory instantiates it through the library. FXContent owns the
 * registry, records, library and wrappers together, because the wrappers point into the library.
 * Particle systems and FX have custom loaders that translate authored fields into runtime
 * settings.
 */
#include "game/toolkit/fx/FXContent.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/toolkit/fx/DelayedDestroy.h"
#include "game/toolkit/fx/FXCamShake.h"
#include "game/toolkit/fx/FacingCamera.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace VARN::Toolkit {

namespace data = engine::data;

namespace {

// How templates describe a particle system.
struct ParticleAuthoring {
    float duration = 0.5f;
    bool looping = false;
    // In lifetime, speed and size, x is the minimum and y the maximum.
    glm::vec2 lifetime{0.4f, 0.6f};
    glm::vec2 speed{1.0f, 3.0f};
    glm::vec2 size{0.05f, 0.1f};
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float endSizeMultiplier = 1.0f;
    float gravityModifier = 0.0f;
    float drag = 0.0f;
    float rateOverTime = 0.0f;
    int burst = 0;
    int maxParticles = 64;
    std::string shape = "Cone";
    float shapeRadius = 0.0f;
    float shapeAngle = 25.0f;
    bool worldSpace = true;
    bool unscaledTime = false;
};
// The strings are the keys used in template files, so renaming one breaks existing content.
template <class V> void visit(ParticleAuthoring& r, V& v) {
    v("duration", r.duration);
    v("looping", r.looping);
    v("lifetime", r.lifetime);
    v("speed", r.speed);
    v("size", r.size);
    v("startColor", r.startColor);
    v("endColor", r.endColor);
    v("endSizeMultiplier", r.endSizeMultiplier);
    v("gravityModifier", r.gravityModifier);
    v("drag", r.drag);
    v("rateOverTime", r.rateOverTime);
    v("burst", r.burst);
    v("maxParticles", r.maxParticles);
    v("shape", r.shape);
    v("shapeRadius", r.shapeRadius);
    v("shapeAngle", r.shapeAngle);
    v("worldSpace", r.worldSpace);
    v("unscaledTime", r.unscaledTime);
}

void LoadParticles(engine::render::ParticleSystem& ps, data::Reader& r) {
    // Starts from the defaults above, so a field the reader leaves alone keeps its default.
    ParticleAuthoring a;
    visit(a, r);
    engine::render::ParticleSystemDef d;
    d.duration = a.duration;
    d.looping = a.looping;
    d.startLifetime = {a.lifetime.x, a.lifetime.y};
    d.startSpeed = {a.speed.x, a.speed.y};
    d.startSize = {a.size.x, a.size.y};
    d.startColor = a.startColor;
    d.endColor = a.endColor;
    d.endSizeMultiplier = a.endSizeMultiplier;
    d.gravityModifier = a.gravityModifier;
    d.drag = a.drag;
    d.rateOverTime = a.rateOverTime;
    // A zero or negative burst adds no entry, leaving emission to rateOverTime.
    if (a.burst > 0) {
        d.bursts.push_back({0.0f, a.burst});
    }
    // Keeps room for at least one particle: an authored 0 or -5 becomes 1.
    d.maxParticles = std::max(1, a.maxParticles);
    static constexpr std::pair<const char*, engine::render::EmitShape> kShapes[] = {
        {"Point", engine::render::EmitShape::Point},
        {"Sphere", engine::render::EmitShape::Sphere},
        {"Cone", engine::render::EmitShape::Cone},
        {"Box", engine::render::EmitShape::Box}};
    bool known = false;
    for (const auto& [name, shape] : kShapes) {
        // The match is case-sensitive, so "cone" is reported as unknown.
        if (a.shape == name) {
            d.shape = shape;
            known = true;
        }
    }
    // An unknown shape is reported, but loading goes on with the shape ParticleSystemDef starts
    // with.
    if (!known) {
        r.Error(r.path() + "/shape", "unknown shape \"" + a.shape + "\" (Point, Sphere, Cone or Box)");
    }
    d.shapeRadius = a.shapeRadius;
    d.shapeAngle = a.shapeAngle;
    d.space = a.worldSpace ? engine::render::SimulationSpace::World : engine::render::SimulationSpace::Local;
    d.useUnscaledTime = a.unscaledTime;
    ps.SetDef(d);
}

void LoadFX(FX& fx, data::Reader& r) {
    // The plain fields come first, so a shake named by "camShake" replaces one read from
    // "camShakeDef". It is copied, and each FX then holds its own definition.
    visit(fx, r);
    data::RecordRef<FXCamShakeDef> shake;
    r("camShake", shake);
    if (shake) {
        fx.camShakeDef = *shake.get();
    }
}

} // namespace

void RegisterFXComponents(data::ComponentRegistry& registry) {
    registry.Register<FX>("FX", std::function<void(FX&, data::Reader&)>(LoadFX));
    registry.Register<DelayedDestroy>("DelayedDestroy");
    registry.Register<FacingCamera>("FacingCamera");
    registry.Register<FXAnimatorTrigger>("FXAnimatorTrigger");
    registry.Register<FXCamShake>("FXCamShake");
    // A ParticleSystem loader that the caller registered earlier is kept.
    if (!registry.Has("ParticleSystem")) {
        registry.Register<engine::render::ParticleSystem>(
            "ParticleSystem",
            std::function<void(engine::render::ParticleSystem&, data::Reader&)>(LoadParticles));
    }
}

// The library is built on the registry and the records, so the header must declare those two
// members before library_. The registry is still empty at this point and is filled in the body,
// before anything is loaded.
FXContent::FXContent()
    : registry_(std::make_unique<data::ComponentRegistry>()),
      library_(std::make_unique<data::TemplateLibrary>(*registry_, &records_)) {
    RegisterFXComponents(*registry_);
}

const FXTemplate* FXContent::Find(std::string_view id) const {
    // The maps use std::less<>, which lets a string_view be looked up without building a
    // std::string.
    auto it = templates_.find(id);
    return it == templates_.end() ? nullptr : it->second.get();
}

const FXCamShakeDef* FXContent::FindShake(std::string_view id) const {
    auto it = shakes_.find(id);
    return it == shakes_.end() ? nullptr : it->second.get();
}

std::unique_ptr<FXContent> LoadFXContent(const std::string& contentDir, data::LoadErrors& errors) {
    auto content = std::make_unique<FXContent>();
    namespace fs = std::filesystem;
    const fs::path root = fs::path(contentDir) / "fx";
    // The error_code overload makes a missing or unreadable folder return false instead of
    // throwing.
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        return content;
    }
    // Shakes go into the catalog before templates load, so templates can name them by id.
    const fs::path shakes = root / "shakes";
    if (fs::is_directory(shakes, ec)) {
        for (const fs::path f : data::JsonFilesIn(shakes.string())) {
            auto json = data::ReadJsonFile(f.string(), errors);
            // One unreadable file is skipped and the remaining shakes still load.
            if (!json) {
                continue;
            }
            auto def = std::make_unique<FXCamShakeDef>(data::Load<FXCamShakeDef>(*json, f.string(), errors));
            content->records_.Add(f.stem().string(), *def);
            // Moving the unique_ptr does not move the definition, so its address stays the same as
            // when it was added to the catalog.
            content->shakes_[f.stem().string()] = std::move(def);
        }
    }
    const fs::path templates = root / "templates";
    if (fs::is_directory(templates, ec)) {
        content->library_->LoadFolder(templates, errors);
    }
    data::TemplateLibrary* lib = content->library_.get();
    for (const std::string& id : lib->Ids()) {
        const data::Template* t = lib->Find(id);
        // The factory captures raw pointers into library_. They hold because templates_ is
        // declared after library_ and is therefore destroyed first.
        auto tpl =
            std::make_unique<FXTemplate>(id, [lib, t](engine::Scene& scene, engine::GameObject* parent) {
                return lib->Instantiate(*t, scene, parent);
            });
        const data::NodeDef& node = t->root();
        // A root without an authored position or rotation falls back to the origin and no
        // rotation.
        tpl->storedPosition = node.position.value_or(glm::vec3(0.0f));
        tpl->storedRotation = node.rotation.value_or(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        content->templates_[id] = std::move(tpl);
    }
    return content;
}

} // namespace VARN::Toolkit
