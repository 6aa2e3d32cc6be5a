#include "game/level/Section.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/level/Chest.h"
#include "game/level/SpawnPos.h"
#include "game/player/Player.h"
#include "game/zombies/ZombiesController.h"
#include "game/zombies/spawning/ZombiesSpawner.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace horde {

Section* Section::Build(engine::Scene& scene, engine::GameObject* parent, const SectionDef& def) {
    engine::GameObject* root = scene.CreateObject(def.name.empty() ? "Section" : def.name, parent);
    auto* s = root->AddComponent<Section>();
    s->def = &def;
    s->difficulty = def.difficulty;
    s->gameMode = def.gameMode;
    s->starsRatios = def.starsRatios;
    s->teamsSize = def.teamsSize;
    s->spawnDistance = def.spawnDistance;
    s->arcAngle = def.arcAngle;
    for (size_t i = 0; i < def.spawnPositions.size(); ++i) {
        const SpawnPosDef& p = def.spawnPositions[i];
        engine::GameObject* go = scene.CreateObject("SpawnPos_" + std::to_string(i), root);
        go->transform().SetLocalPosition(p.position);
        go->transform().SetLocalRotation(p.rotation);
        auto* sp = go->AddComponent<SpawnPos>();
        sp->teamIdx = p.teamIdx;
        sp->forceAiTemplate = p.forceAiTemplate;
    }
    if (def.groundSize.x > 0.0f && def.groundSize.y > 0.0f && def.groundSize.z > 0.0f) {
        engine::GameObject* ground = scene.CreateObject("Ground", root);
        ground->transform().SetLocalPosition({0.0f, -def.groundSize.y * 0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = def.groundSize});
        ground->AddComponent<engine::render::MeshRenderer>(
            engine::render::MakeBox(def.groundSize),
            engine::render::MakeMaterial("Ground", {0.32f, 0.34f, 0.3f, 1}));
    }
    for (const SpawnZoneDef& zone : def.spawnZones) {
        BuildSpawnZone(scene, root, zone);
    }
    // The spawner finds its registry on its own object.
    ZombiesController* zc = nullptr;
    ZombiesSpawner* zs = nullptr;
    engine::GameObject* zombies = nullptr;
    if (def.hasZombiesController || def.hasSpawner) {
        zombies = scene.CreateObject("Zombies", root);
    }
    if (def.hasZombiesController) {
        zc = zombies->AddComponent<ZombiesController>();
    }
    if (def.hasSpawner) {
        zs = zombies->AddComponent<ZombiesSpawner>();
        zs->SetEnabled(false);
    }
    s->SetZombies(zc, zs);
    s->Setup();
    return s;
}

void Section::SetZombies(ZombiesController* controller, ZombiesSpawner* spawner) {
    zController_ = controller ? controller->handle<ZombiesController>() : engine::Handle<ZombiesController>{};
    zSpawner_ = spawner ? spawner->handle<ZombiesSpawner>() : engine::Handle<ZombiesSpawner>{};
}

void Section::Setup() {
    spawnPos_.clear();
    gameObject().GetComponentsInChildren(spawnPos_, false);
}

std::vector<Chest*> Section::TrySpawnChestNearPlayer(const std::string& chestTemplate, Player* player,
                                                     int waveIdx, int chestCount) {
    (void)waveIdx; // the loot drawn by each chest depends on it once loot tables join
    std::vector<Chest*> result;
    if (chestCount <= 0 || player == nullptr) {
        engine::Log::Warning("Seulement 0/" + std::to_string(chestCount) + " coffres ont pu être spawné(s).");
        return result;
    }
    const glm::vec3 p = player->transform().position();
    glm::vec3 f = player->transform().forward();
    f.y = 0.0f;
    const float len = glm::length(f);
    f = len > 1e-5f ? f / len : glm::vec3(0.0f);
    for (int j = 0; j < chestCount; ++j) {
        const float angle = chestCount < 2 ? 0.0f : -arcAngle / 2.0f + j * arcAngle / (chestCount - 1);
        glm::vec3 dir = glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)) * f;
        const float dl = glm::length(dir);
        dir = dl > 1e-5f ? dir / dl : glm::vec3(0.0f);
        const glm::vec3 spot{p.x + dir.x * spawnDistance, p.y, p.z + dir.z * spawnDistance};
        engine::GameObject* go = scene().CreateObject(chestTemplate, &gameObject());
        go->transform().SetPositionAndRotation(spot, engine::LookRotation(p - spot));
        auto* chest = go->AddComponent<Chest>();
        chest->OpenNow();
        result.push_back(chest);
    }
    return result;
}

} // namespace horde
