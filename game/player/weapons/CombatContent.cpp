#include "game/player/weapons/CombatContent.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Impulse.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLoaders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/player/projectiles/Casing.h"
#include "game/player/projectiles/CombatLayers.h"
#include "game/player/projectiles/Explosion.h"
#include "game/player/projectiles/Grenade.h"
#include "game/player/projectiles/Projectile.h"
#include "game/player/projectiles/TimedRelease.h"
#include "game/player/weapons/Weapon.h"
#include "game/player/weapons/WeaponAttachments.h"
#include "game/player/weapons/WeaponManual.h"

#include <filesystem>

namespace horde {

namespace data = engine::data;

namespace {

// Authoring records of the engine components the combat templates use.
struct ParticleAuthoring {
    // One value stands for both ends of the engine's lifetime range, so the particles of one
    // system all live equally long.
    float lifetime = 0.2f;
    // The upper end of the start speed; the loader sets the lower end to half of it.
    float speed = 2.0f;
    float size = 0.05f;
    glm::vec4 color{1.0f, 0.8f, 0.3f, 1.0f};
    float shapeAngle = 15.0f;
    int maxParticles = 64;
    float gravityModifier = 0.0f;
    int burst = 0; // particles emitted each time it starts playing
    bool playOnAwake = false;
};
template <class V> void visit(ParticleAuthoring& r, V& v) {
    v("burst", r.burst);
    v("playOnAwake", r.playOnAwake);
    v("lifetime", r.lifetime);
    v("speed", r.speed);
    v("size", r.size);
    v("color", r.color);
    v("shapeAngle", r.shapeAngle);
    v("maxParticles", r.maxParticles);
    v("gravityModifier", r.gravityModifier);
}

struct LightAuthoring {
    glm::vec3 color{1.0f, 0.8f, 0.5f};
    float intensity = 2.0f;
    float range = 4.0f;
};
template <class V> void visit(LightAuthoring& r, V& v) {
    v("color", r.color);
    v("intensity", r.intensity);
    v("range", r.range);
}

// Covers only how the source sounds; no clip is read here.
struct AudioAuthoring {
    float volume = 1.0f;
    float spatialBlend = 0.0f;
};
template <class V> void visit(AudioAuthoring& r, V& v) {
    v("volume", r.volume);
    v("spatialBlend", r.spatialBlend);
}

// The loader turns this into a mesh and a plain coloured material, so simple content needs no
// model file.
struct PrimitiveAuthoring {
    std::string shape = "box"; // box, sphere, cylinder, capsule
    glm::vec3 size{1.0f};      // box edges; sphere, cylinder and capsule use x as diameter, y as height
    glm::vec4 color{0.5f, 0.5f, 0.5f, 1.0f};
};
template <class V> void visit(PrimitiveAuthoring& r, V& v) {
    v("shape", r.shape);
    v("size", r.size);
    v("color", r.color);
}

// Fills the engine's own definition directly, without an authoring record in between.
template <class V> void visitImpulse(engine::camera::ImpulseDef& r, V& v) {
    v("amplitude", r.amplitude);
    v("frequency", r.frequency);
    v("duration", r.duration);
    v("decay", r.decay);
    v("rotationDegrees", r.rotationDegrees);
}

struct ModelAuthoring {
    std::string model;     // "weapons/pistol:Body"
    glm::vec4 color{1.0f}; // multiplies the model's own colours
};
template <class V> void visit(ModelAuthoring& r, V& v) {
    v("model", r.model);
    v("color", r.color);
}

// The engine parts are added with RegisterIfAbsent because the registry may already hold loaders
// under these names, such as those the physics call has just added.
void RegisterEngineParts(data::ComponentRegistry& reg) {
    engine::RegisterPhysicsLoaders(reg);
    reg.RegisterIfAbsent<engine::render::ParticleSystem>(
        "ParticleSystem", [](engine::render::ParticleSystem& ps, data::Reader& r) {
            ParticleAuthoring a;
            visit(a, r);
            engine::render::ParticleSystemDef d;
            d.startLifetime = {a.lifetime, a.lifetime};
            // A speed of 2 gives start speeds from 1 to 2, which spreads the particles out.
            d.startSpeed = {a.speed * 0.5f, a.speed};
            d.startSize = {a.size, a.size};
            d.startColor = a.color;
            // Same colour with zero alpha, so particles fade out without changing hue.
            d.endColor = glm::vec4(glm::vec3(a.color), 0.0f);
            d.shapeAngle = a.shapeAngle;
            d.maxParticles = a.maxParticles;
            d.gravityModifier = a.gravityModifier;
            d.playOnAwake = a.playOnAwake;
            // Fixed here and not open to authoring; the key called lifetime sets how long
            // particles live, not how long the system emits.
            d.duration = 0.1f;
            // The burst fires at time 0 of the system. Zero or a negative count adds no burst.
            if (a.burst > 0) {
                d.bursts.push_back({0.0f, a.burst});
            }
            ps.SetDef(d);
        });
    reg.RegisterIfAbsent<engine::render::Light>("Light", [](engine::render::Light& l, data::Reader& r) {
        LightAuthoring a;
        visit(a, r);
        // Authored lights become point lights, as the record has no key for the type.
        l.SetType(engine::render::LightType::Point);
        l.SetColor(a.color);
        l.SetIntensity(a.intensity);
        l.SetRange(a.range);
    });
    reg.RegisterIfAbsent<engine::audio::AudioSource>("AudioSource",
                                                     [](engine::audio::AudioSource& s, data::Reader& r) {
                                                         AudioAuthoring a;
                                                         visit(a, r);
                                                         s.SetVolume(a.volume);
                                                         s.SetSpatialBlend(a.spatialBlend);
                                                     });
    reg.RegisterIfAbsent<engine::camera::ImpulseSource>(
        "ImpulseSource", [](engine::camera::ImpulseSource& s, data::Reader& r) {
            engine::camera::ImpulseDef d;
            visitImpulse(d, r);
            s.SetDef(d);
        });
    // The authored name differs from the component's type: content asks for "PrimitiveMesh" and
    // gets a MeshRenderer with a generated mesh.
    reg.RegisterIfAbsent<engine::render::MeshRenderer>(
        "PrimitiveMesh", [](engine::render::MeshRenderer& m, data::Reader& r) {
            PrimitiveAuthoring a;
            visit(a, r);
            engine::render::MeshPtr mesh;
            if (a.shape == "sphere") {
                // The size is a diameter and the mesh call takes a radius, so x = 1 gives 0.5. The
                // y and z values are not used for a sphere.
                mesh = engine::render::MakeSphere(a.size.x * 0.5f, 12, 8);
            } else if (a.shape == "cylinder") {
                mesh = engine::render::MakeCylinder(a.size.x * 0.5f, a.size.y, 12);
            } else if (a.shape == "capsule") {
                mesh = engine::render::MakeCapsule(a.size.x * 0.5f, a.size.y, 12, 4);
            } else {
                // An unknown shape is reported under its path in the file but still gets a box, so
                // the renderer has a mesh either way.
                if (a.shape != "box") {
                    r.Error(r.path() + "/shape",
                            "unknown primitive \"" + a.shape + "\" (box, sphere, cylinder, capsule)");
                }
                mesh = engine::render::MakeBox(a.size);
            }
            m.SetMesh(mesh);
            m.SetSharedMaterial(engine::render::MakeMaterial("Primitive", a.color));
        });
}

} // namespace

void RegisterCombatComponents(data::ComponentRegistry& reg, engine::render::ModelLibrary* models) {
    reg.RegisterIfAbsent<engine::render::MeshRenderer>(
        "Model", [models](engine::render::MeshRenderer& m, data::Reader& r) {
            ModelAuthoring a;
            visit(a, r);
            std::string error = "no models can be loaded here";
            engine::render::MeshPtr mesh = models != nullptr ? models->Find(a.model, &error) : nullptr;
            if (!mesh) {
                r.Error(r.path() + "/model", error);
            }
            m.SetMesh(std::move(mesh));
            m.SetSharedMaterial(engine::render::MakeMaterial("Model " + a.model, a.color));
        });
    reg.Register<Weapon>("Weapon");
    reg.Register<WeaponManual>("WeaponManual");
    reg.Register<WeaponAttachmentManager>("WeaponAttachmentManager");
    reg.Register<Magazine>("Magazine");
    reg.Register<Muzzle>("Muzzle");
    reg.Register<Scope>("Scope");
    reg.Register<Projectile>("Projectile");
    reg.Register<Casing>("Casing");
    reg.Register<Throwable>("Throwable");
    reg.Register<Grenade>("Grenade");
    reg.Register<Explosion>("Explosion");
    reg.Register<TimedRelease>("TimedRelease");
    RegisterEngineParts(reg);
}

CombatContent::CombatContent()
    : models_(std::make_unique<engine::render::ModelLibrary>("models")),
      registry_(std::make_unique<data::ComponentRegistry>()),
      library_(std::make_unique<data::TemplateLibrary>(*registry_)) {
    RegisterCombatComponents(*registry_, models_.get());
    registry_->RegisterIfAbsent<engine::anim::Animator>(
        "Animator", [this](engine::anim::Animator& a, data::Reader& r) {
            std::string controller;
            r("controller", controller);
            if (auto c = FindAnimator(controller)) {
                a.SetController(std::move(c));
            } else {
                r.Error(r.path() + "/controller",
                        "unknown animator controller \"" + controller + "\" (anim/<name>.json)");
            }
        });
}

engine::anim::AnimatorControllerPtr CombatContent::FindAnimator(std::string_view name) const {
    auto it = animators_.find(name);
    return it == animators_.end() ? nullptr : it->second;
}

// The pointer leads into the item table, so it must not outlive this content. Null means no item
// has that name.
const WeaponItemConf* CombatContent::FindItem(std::string_view name) const {
    auto it = items_.find(name);
    return it == items_.end() ? nullptr : &it->second;
}

std::unique_ptr<CombatContent> LoadCombatContent(const std::string& contentDir, data::LoadErrors& errors) {
    RegisterCombatLayers();
    auto content = std::make_unique<CombatContent>();
    namespace fs = std::filesystem;
    const fs::path root = fs::path(contentDir) / "weapons";
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        return content;
    }
    content->loaded = true;
    content->models_->SetFolder((fs::path(contentDir) / "models").string());
    // Controllers first: the templates name them.
    const fs::path anim = fs::path(contentDir) / "anim";
    if (fs::is_directory(anim, ec)) {
        for (const std::string& f : data::JsonFilesIn(anim.string())) {
            if (auto json = data::ReadJsonFile(f, errors)) {
                if (auto c = engine::anim::AnimatorController::Load(*json, f, errors)) {
                    content->animators_[fs::path(f).stem().string()] = std::move(c);
                }
            }
        }
    }
    content->library_->LoadFolder(root / "templates", errors);
    for (const std::string& e : content->models_->errors()) {
        errors.push_back({content->models_->folder(), "", e});
    }
    const fs::path items = root / "items";
    if (fs::is_directory(items, ec)) {
        for (const fs::path f : data::JsonFilesIn(items.string())) {
            auto json = data::ReadJsonFile(f.string(), errors);
            if (!json) {
                continue;
            }
            const size_t before = errors.size();
            WeaponItemConf item = data::Load<WeaponItemConf>(*json, f.string(), errors);
            if (item.itemName.empty()) {
                item.itemName = f.stem().string();
            }
            if (item.statsPerRarity.empty()) {
                errors.push_back({f.string(), "/statsPerRarity", "a weapon item needs at least one row"});
            }
            if (errors.size() == before) {
                content->items_[item.itemName] = std::move(item);
            }
        }
    }
    return content;
}

// The id serves as both template id and item name, so the two must match for the item's data to be
// applied. The result is null when the template cannot be built or has no Weapon on its root
// object.
Weapon* CreateWeapon(const CombatContent& content, std::string_view id, engine::Scene& scene,
                     engine::GameObject* parent) {
    engine::GameObject* go = content.library().Instantiate(id, scene, parent);
    if (!go) {
        return nullptr;
    }
    Weapon* weapon = go->GetComponent<Weapon>();
    if (!weapon) {
        engine::Log::Error("Template " + std::string(id) + " has no Weapon");
        // The object was already built into the scene, so it has to be removed or it would stay
        // behind without an owner.
        scene.Destroy(go);
        return nullptr;
    }
    // A missing item is no error: the weapon then keeps the values its template gave it.
    if (const WeaponItemConf* item = content.FindItem(id)) {
        weapon->InitFromItemData(*item);
    }
    return weapon;
}

} // namespace horde
