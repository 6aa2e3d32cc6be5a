#pragma once
// The catalogue entry of one section: what the level generator needs to draw it (its name and
// difficulty) and what warm-up checks need before building it (mode, teams, spawn positions).
//
// A section authored as a JSON template (content/sections/<name>.json, root carrying a Section
// component) gets its entry from the template at load (SectionTemplates.h) and is built by
// instantiating the template. An entry made in code with no template builds a bare section
// from its own fields (a root, one object per spawn position, the zombie registry and
// spawner), which is what tests and tools use.
#include "game/core/GameMode.h"
#include "game/zombies/spawning/SpawnZoneDef.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine::data {
class Template;
class TemplateLibrary;
} // namespace engine::data

namespace horde {

struct SpawnPosDef {
    int teamIdx = 0;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::string forceAiTemplate; // empty: the default AI template
};
template <class V> void visit(SpawnPosDef& r, V& v) {
    v("teamIdx", r.teamIdx);
    v("position", r.position);
    v("rotation", r.rotation);
    v("forceAiTemplate", r.forceAiTemplate);
}

struct SectionDef {
    std::string name; // the asset name (file stem), not authored
    int difficulty = 0;
    GameMode gameMode = GameMode::KILLALL;
    std::vector<int> teamsSize{1};
    std::vector<SpawnPosDef> spawnPositions;
    std::vector<float> starsRatios{0.3f, 0.6f, 0.9f};
    float spawnDistance = 3.0f;
    float arcAngle = 45.0f;
    bool hasZombiesController = true;
    bool hasSpawner = true;
    std::vector<SpawnZoneDef> spawnZones; // where the spawner may place zombies
    glm::vec3 groundSize{0.0f};           // a flat ground box with its top at height 0; 0: none

    // Set for a template-backed section (not authored); both outlive the entry.
    const engine::data::Template* sectionTemplate = nullptr;
    const engine::data::TemplateLibrary* library = nullptr;
};
template <class V> void visit(SectionDef& r, V& v) {
    v("difficulty", r.difficulty);
    v("gameMode", r.gameMode);
    v("teamsSize", r.teamsSize);
    v("spawnPositions", r.spawnPositions);
    v("starsRatios", r.starsRatios);
    v("spawnDistance", r.spawnDistance);
    v("arcAngle", r.arcAngle);
    v("hasZombiesController", r.hasZombiesController);
    v("hasSpawner", r.hasSpawner);
    v("spawnZones", r.spawnZones);
    v("groundSize", r.groundSize);
}

} // namespace horde
