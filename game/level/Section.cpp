#include "game/level/Section.h"

#include "engine/data/Template.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/items/LootSpawner.h"
#include "game/level/Chest.h"
#include "game/level/SpawnPos.h"
#include "game/player/Player.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace horde {

namespace {

Section* BuildBare(engine::Scene& scene, engine::GameObject* parent, const SectionDef& def) {
    engine::GameObject* root = scene.CreateObject(def.name.empty() ? "Section" : def.name, parent);
    auto* s = root->AddComponent<Section>();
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
        auto* groundRenderer = ground->AddComponent<engine::render::MeshRenderer>(
            engine::render::MakeBox(def.groundSize),
            engine::render::MakeMaterial("Ground", {0.32f, 0.34f, 0.3f, 1}));
        groundRenderer->isStatic = true;
        groundRenderer->castShadows = false;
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
    return s;
}

} // namespace

// Returns null, after logging, when the template cannot be instantiated or its root has no
// Section. Only the bare path copies values such as `arcAngle` from the definition; a section
// built from a template keeps the values it was instantiated with.
Section* Section::Build(engine::Scene& scene, engine::GameObject* parent, const SectionDef& def) {
    Section* s = nullptr;
    if (def.sectionTemplate == nullptr || def.library == nullptr) {
        s = BuildBare(scene, parent, def);
    } else {
        engine::GameObject* root = def.library->Instantiate(*def.sectionTemplate, scene, parent);
        if (root == nullptr) {
            engine::Log::Error("Section " + def.name + " could not be built from its template.");
            return nullptr;
        }
        s = root->GetComponent<Section>();
        if (s == nullptr) {
            engine::Log::Error("Section template " + def.name + " has no Section component on its root.");
            // The objects already exist under the parent at this point, so they are removed rather
            // than left behind without an owner.
            scene.Destroy(root);
            return nullptr;
        }
        // The core enables the spawner when it adopts it, and each wave sets it up first.
        if (ZombiesSpawner* zs = s->zSpawner()) {
            zs->SetEnabled(false);
        }
    }
    // Stored as a pointer, not a copy: the definition must outlive the section, which reads the
    // chest library through it later.
    s->def = &def;
    return s;
}

void Section::SetZombies(ZombiesController* controller, ZombiesSpawner* spawner) {
    zControllerRef.target = engine::Handle<ZombiesController>::From(controller);
    zSpawnerRef.target = engine::Handle<ZombiesSpawner>::From(spawner);
}

void Section::Setup() {
    // Emptied first so that a repeated call cannot list a point twice. Inactive objects are not
    // collected, so run this once the visibility of the spawn points is settled.
    spawnPos_.clear();
    gameObject().GetComponentsInChildren(spawnPos_, false);
}

std::vector<Chest*> Section::TrySpawnChestNearPlayer(const std::string& chestTemplate, Player* player,
                                                     int waveIdx, int chestCount) {
    std::vector<Chest*> result;
    // Returning here also keeps a negative count away from the unsigned cast in the reserve below,
    // where it would become a huge size.
    if (chestCount <= 0 || player == nullptr) {
        engine::Log::Warning("Seulement 0/" + std::to_string(chestCount) + " coffres ont pu être spawné(s).");
        return result;
    }
    // Shared by the chests of one call so that they offer distinct loot.
    std::unordered_set<std::string> lootSet;
    const glm::vec3 p = player->transform().position();
    glm::vec3 f = player->transform().forward();
    // Only the horizontal heading matters, so a player looking up or down still gets chests at the
    // full distance and at their own height.
    f.y = 0.0f;
    const float len = glm::length(f);
    // A vertical forward has no length left once flattened; the zero vector avoids dividing by it
    // and spreading NaN into the positions.
    f = len > 1e-5f ? f / len : glm::vec3(0.0f);
    result.reserve(static_cast<size_t>(chestCount));
    for (int j = 0; j < chestCount; ++j) {
        // Spreads the chests evenly from one end of the arc to the other: 3 chests over 90 degrees
        // stand at -45, 0 and 45. A single chest goes straight ahead, which also avoids dividing
        // by zero.
        const float angle = chestCount < 2 ? 0.0f : -arcAngle / 2.0f + j * arcAngle / (chestCount - 1);
        glm::vec3 dir = glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)) * f;
        const float dl = glm::length(dir);
        dir = dl > 1e-5f ? dir / dl : glm::vec3(0.0f);
        const glm::vec3 spot{p.x + dir.x * spawnDistance, p.y, p.z + dir.z * spawnDistance};
        if (Chest* chest =
                SpawnChestFacingPlayer(chestTemplate, spot, glm::vec3(0, 1, 0), p, waveIdx, lootSet)) {
            result.push_back(chest);
        }
    }
    if (static_cast<int>(result.size()) != chestCount) {
        engine::Log::Warning("Seulement " + std::to_string(result.size()) + "/" + std::to_string(chestCount) +
                             " coffres ont pu être spawné(s).");
    }
    return result;
}

Chest* Section::SpawnChestFacingPlayer(const std::string& chestTemplate, const glm::vec3& spawnPos,
                                       const glm::vec3& /*groundNormal*/, const glm::vec3& playerPos,
                                       int waveIdx, std::unordered_set<std::string>& lootSet) {
    const glm::quat rot = engine::LookRotation(playerPos - spawnPos);
    engine::GameObject* go = nullptr;
    const engine::data::TemplateLibrary* library = def ? def->library : nullptr;
    if (const engine::data::Template* t = library ? library->Find(chestTemplate) : nullptr) {
        const glm::vec3 local = transform().InverseTransformPoint(spawnPos);
        const glm::quat localRot = glm::inverse(transform().rotation()) * rot;
        go = library->Instantiate(*t, scene(), &gameObject(), local, localRot);
    }
    if (go == nullptr) {
        go = scene().CreateObject(chestTemplate, &gameObject());
        go->transform().SetPositionAndRotation(spawnPos, rot);
    }
    auto* chest = go->GetComponent<Chest>();
    if (chest == nullptr) {
        chest = go->AddComponent<Chest>();
    }
    LootSpawner* spawner = chest->lootSpawner ? chest->lootSpawner.get() : go->GetComponent<LootSpawner>();
    if (spawner != nullptr) {
        spawner->Setup(waveIdx, &lootSet);
    }
    chest->OpenNow();
    if (spawner != nullptr) {
        spawner->uniqueLootSet = nullptr; // the set lives for this wave end only
    }
    return chest;
}

} // namespace horde
