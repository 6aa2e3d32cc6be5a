#include "game/level/LevelComponents.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLoaders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/health/Damageable.h"
#include "game/level/AmbianceController.h"
#include "game/level/AmbianceOverrides.h"
#include "game/level/ChainedSections.h"
#include "game/level/Chest.h"
#include "game/level/ChestLid.h"
#include "game/level/ExplosiveDamageable.h"
#include "game/level/MovingPlatforme.h"
#include "game/level/OptionalElement.h"
#include "game/level/Section.h"
#include "game/level/ShootingRange.h"
#include "game/level/SpawnPos.h"
#include "game/meta/upgrades/UpgradableValue.h"
#include "game/player/projectiles/Explosion.h"
#include "game/tuto/TutoComponents.h"
#include "game/zombies/ZombieTemplates.h"
#include "game/zombies/spawning/ZombieSpawnZone.h"
#include "game/zombies/spawning/ZombieTutoSpawnPos.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace horde {

using engine::data::Reader;

engine::render::MeshPtr LevelAssets::Mesh(const std::string& shape, const glm::vec3& size) {
    char key[128];
    std::snprintf(key, sizeof key, "%s/%g,%g,%g", shape.c_str(), size.x, size.y, size.z);
    auto it = meshes_.find(key);
    if (it != meshes_.end()) {
        return it->second;
    }
    engine::render::MeshPtr mesh = MakePrimitiveMesh(shape, size);
    if (!mesh) {
        engine::Log::Error("MeshRenderer: unknown mesh \"" + shape + "\"");
        return nullptr;
    }
    meshes_.emplace(key, mesh);
    return mesh;
}

engine::render::MeshPtr LevelAssets::Model(const std::string& name, std::string& error) {
    if (models_.folder().empty()) {
        error = "no model folder for \"" + name + "\"";
        return nullptr;
    }
    return models_.Find(name, &error);
}

engine::render::MaterialPtr LevelAssets::Material(const glm::vec4& color, const glm::vec4& emission) {
    char key[160];
    std::snprintf(key, sizeof key, "%g,%g,%g,%g", color.r, color.g, color.b, color.a);
    if (emission.r > 0.0f || emission.g > 0.0f || emission.b > 0.0f) {
        const size_t n = std::strlen(key);
        std::snprintf(key + n, sizeof key - n, " glowing %g,%g,%g", emission.r, emission.g, emission.b);
    }
    auto it = materials_.find(key);
    if (it != materials_.end()) {
        return it->second;
    }
    engine::render::MaterialPtr m = engine::render::MakeMaterial(std::string("Scenery ") + key, color);
    m->props.SetColor(engine::render::kEmissionColor, emission);
    materials_.emplace(key, m);
    return m;
}

namespace {

enum class LightKind { Directional, Point };
constexpr auto EnumEntries(LightKind) {
    return std::array{std::pair{LightKind::Directional, "Directional"}, std::pair{LightKind::Point, "Point"}};
}

} // namespace

void RegisterLevelComponents(engine::data::ComponentRegistry& registry, LevelAssets& assets) {
    registry.Register<Section>("Section");
    registry.Register<SpawnPos>("SpawnPos");
    registry.Register<OptionalElement>("OptionalElement");
    registry.Register<CheckOptionalsHelper>("CheckOptionalsHelper");
    registry.Register<RandomRotation>("RandomRotation");
    registry.Register<RandomScale>("RandomScale");
    registry.Register<MovingPlatforme>("MovingPlatforme");
    registry.Register<TriggerMovingPlatforme>("TriggerMovingPlatforme");
    registry.Register<TriggerMovingPlatformeHandler>("TriggerMovingPlatformeHandler");
    registry.Register<AmbianceSpecialColor>("AmbianceSpecialColor");
    registry.Register<AmbianceSpecialColorArray>("AmbianceSpecialColorArray");
    registry.Register<AmbianceSpecialMesh>("AmbianceSpecialMesh");
    registry.Register<AmbianceHide>("AmbianceHide");
    registry.Register<AmbianceTemplateSpawner>("AmbianceTemplateSpawner");
    registry.Register<AmbiantParticleColor>("AmbiantParticleColor");
    registry.Register<Chest>("Chest");
    registry.Register<ChestLid>("ChestLid");
    registry.Register<StartSection>("StartSection");
    registry.Register<BuildInfo>("BuildInfo");
    registry.Register<SectionsBuilderAvoidIntersection>("SectionsBuilderAvoidIntersection");
    registry.Register<HelperEnd>("HelperEnd");
    registry.Register<ZombiesController>("ZombiesController");
    registry.Register<ZombiesSpawner>("ZombiesSpawner");
    registry.Register<ZombieSpawnZone>("ZombieSpawnZone", [](ZombieSpawnZone& z, Reader& v) {
        v("density", z.density);
        v("zoneId", z.zoneId);
        v("type", z.type);
    });
    registry.Register<ZombieTutoSpawnPos>("ZombieTutoSpawnPos", [](ZombieTutoSpawnPos& p, Reader& v) {
        v("id", p.id);
        v("forcedTemplate", p.forcedTemplate);
    });
    registry.Register<ExplosiveDamageable>("ExplosiveDamageable");
    registry.Register<ShootingRange>("ShootingRange", [](ShootingRange& range, Reader& v) {
        std::vector<engine::data::ObjectRef> points;
        std::vector<std::string> zombies;
        v("spawnPoints", points);
        v("zombieTemplates", zombies);
        v("targetHpUpgrade", range.targetHpUpgrade);
        range.spawnPoints.clear();
        for (const auto& p : points) {
            if (p) {
                range.spawnPoints.push_back(p.target);
            }
        }
        // Zombie kinds resolve against the scene's zombie templates when the range is built;
        // loading the template alone (no scene yet) only checks the fields' shapes.
        range.zombieTemplates.clear();
        const ZombieTemplates* templates = ZombieTemplates::Instance();
        for (const std::string& name : zombies) {
            if (templates == nullptr) {
                continue;
            }
            if (const auto* t = templates->Find(name)) {
                range.zombieTemplates.push_back(t->handle());
            } else {
                engine::Log::Warning("ShootingRange: unknown zombie template " + name);
            }
        }
    });
    registry.Register<UpgradableActiveAtLevel>("UpgradableActiveAtLevel",
                                               [](UpgradableActiveAtLevel& a, Reader& v) {
                                                   std::vector<engine::data::ObjectRef> objects;
                                                   v("type", a.type);
                                                   v("activeAtLevel", a.activeAtLevel);
                                                   v("gameObjectsToActivate", objects);
                                                   v("focusCamOnShow", a.focusCamOnShow);
                                                   a.gameObjectsToActivate.clear();
                                                   for (const auto& o : objects) {
                                                       if (o) {
                                                           a.gameObjectsToActivate.push_back(o.target);
                                                       }
                                                   }
                                               });
    RegisterTutoComponents(registry);

    LevelAssets* cache = &assets;
    registry.Register<engine::render::MeshRenderer>("MeshRenderer",
                                                    [cache](engine::render::MeshRenderer& r, Reader& v) {
                                                        std::string mesh = "Box";
                                                        std::string model;
                                                        glm::vec3 size{1.0f};
                                                        glm::vec4 color{0.7f, 0.7f, 0.7f, 1.0f};
                                                        glm::vec4 emission{0.0f, 0.0f, 0.0f, 1.0f};
                                                        v("mesh", mesh);
                                                        v("model", model);
                                                        v("size", size);
                                                        v("color", color);
                                                        v("emission", emission);
                                                        v("static", r.isStatic);
                                                        v("castShadows", r.castShadows);
                                                        if (model.empty()) {
                                                            r.SetMesh(cache->Mesh(mesh, size));
                                                        } else {
                                                            std::string error;
                                                            r.SetMesh(cache->Model(model, error));
                                                            if (!r.mesh()) {
                                                                v.Error(v.path() + "/model", error);
                                                            }
                                                        }
                                                        r.SetSharedMaterial(cache->Material(color, emission));
                                                    });
    engine::RegisterPhysicsLoaders(registry);
    registry.Register<engine::render::Light>("Light", [](engine::render::Light& l, Reader& v) {
        LightKind type = LightKind::Directional;
        glm::vec3 color{1.0f};
        float intensity = 1.0f;
        float range = 10.0f;
        v("type", type);
        v("color", color);
        v("intensity", intensity);
        v("range", range);
        l.SetType(type == LightKind::Point ? engine::render::LightType::Point
                                           : engine::render::LightType::Directional);
        l.SetColor(color);
        l.SetIntensity(intensity);
        l.SetRange(range);
    });
}

} // namespace horde
