#pragma once
// A scene with a section holding a zombie registry and spawner over the fake spawn world, a
// player, flat ground zones and zombie templates built in code.
#include "engine/scene/Scene.h"
#include "game/health/Damageable.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieTemplates.h"
#include "game/zombies/ZombiesController.h"
#include "game/zombies/spawning/ZombiesSpawner.h"
#include "spawning/FakeSpawnWorld.h"

namespace horde::testing {

struct ZombieTestScene {
    ZombieTestScene() {
        templates = scene.CreateObject("Templates")->AddComponent<ZombieTemplates>();
        // Both names share one builder, so their zombies are alike and differ only in the template
        // name they were asked for by.
        for (const char* name : {"Walker", "Runner"}) {
            templates->Register(name, [](engine::Scene& s, engine::GameObject* parent) {
                engine::GameObject* go = s.CreateObject("Zombie", parent);
                auto* z = go->AddComponent<Zombie>();
                z->damageable = go->AddComponent<VARN::Damageable::Damageable>(100)
                                    ->handle<VARN::Damageable::Damageable>();
                return go;
            });
        }
        // A template whose object has no Zombie component, for tests of what happens when a name
        // leads to something else.
        templates->Register("Prop", [](engine::Scene& s, engine::GameObject* parent) {
            return s.CreateObject("NotAZombie", parent);
        });
        // Has a Zombie component but, unlike Walker and Runner, no Damageable, and its handle is
        // left unset.
        templates->Register("Ghost", [](engine::Scene& s, engine::GameObject* parent) {
            engine::GameObject* go = s.CreateObject("Ghost", parent);
            go->AddComponent<Zombie>();
            return go;
        });
        player = scene.CreateObject("Player");
        section = scene.CreateObject("Section");
        registry = section->AddComponent<ZombiesController>();
        spawner = section->AddComponent<ZombiesSpawner>();
        auto w = std::make_unique<FakeSpawnWorld>();
        // The raw pointer has to be taken before the move, which leaves w empty. The spawner owns
        // the world from then on, and this pointer only lets tests reach it.
        world = w.get();
        spawner->SetWorld(std::move(w));
        // The spawner gets the address of a member, so this struct must stay where it was built.
        // The fixed seed makes the draws repeatable.
        spawner->SetRandom(&rng);
        config.name = "test-config";
        config.groundMask = 1u;
        config.initialSpawn = 0;
    }

    ZombieSpawnZone* AddZone(glm::vec3 center, glm::vec3 extents, std::string id = {},
                             ZombieSpawnZoneType type = ZombieSpawnZoneType::Default) {
        engine::GameObject* go = scene.CreateObject("Zone", section);
        go->transform().SetPosition(center);
        auto* zone = go->AddComponent<ZombieSpawnZone>();
        zone->zoneId = std::move(id);
        zone->type = type;
        // The fake world knows a zone only by this entry, keyed by its pointer. Moving the zone's
        // transform later does not move the box.
        world->boxes[zone] = {center, extents};
        return zone;
    }

    bool Setup(ZombieSpawnFlowType flow, int count, std::vector<ZombieWeight> weights = {{"Walker", 1.0f}}) {
        return spawner->Setup(&player->transform(), &section->transform(), config, flow, weights, count);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene.Frame(1.0 / 60.0);
        }
    }

    engine::Scene scene;
    VARN::Toolkit::Random rng{1234};
    ZombieTemplates* templates = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* section = nullptr;
    ZombiesController* registry = nullptr;
    ZombiesSpawner* spawner = nullptr;
    FakeSpawnWorld* world = nullptr;
    ZombieSpawnConfig config;
};

} // namespace horde::testing
