#pragma once
// A section of a level: a piece of scenery whose root carries this component, with its mode,
// teams, star thresholds, start points, zombie registry and spawner, and the placement of the
// end-of-wave chests.
//
//   Section* s = Section::Build(scene, parent, def);   // template instance, or a bare tree
//   s->Setup();                                        // gathers the active SpawnPos below it
//   auto chests = s->TrySpawnChestNearPlayer("Chest", player, waveIdx, 2);
//
// Template fields: "difficulty", "gameMode" (NONE, SURVIVOR, KILLALL), "starsRatios",
// "teamsSize", "spawnDistance", "arcAngle", "zController" and "zSpawner" (object paths).
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/level/SectionDef.h"
#include "game/zombies/ZombiesController.h"
#include "game/zombies/spawning/ZombiesSpawner.h"

#include <glm/glm.hpp>
#include <string>
#include <unordered_set>
#include <vector>

namespace horde {

class Chest;
class Player;
class SpawnPos;

class Section : public engine::Component {
public:
    // Builds the section of `def` under `parent`: an instance of its template when it has one,
    // else a bare tree from the def's fields. Null (with an error) when the template cannot be
    // built or its root has no Section. The result is not set up yet (call Setup).
    static Section* Build(engine::Scene& scene, engine::GameObject* parent, const SectionDef& def);

    const SectionDef* def = nullptr; // the catalogue entry it was built from (may be null)
    int difficulty = 0;
    GameMode gameMode = GameMode::KILLALL;
    std::vector<float> starsRatios;
    std::vector<int> teamsSize{1};
    float spawnDistance = 3.0f;
    float arcAngle = 45.0f;

    ZombiesController* zController() const { return zControllerRef.get(); }
    ZombiesSpawner* zSpawner() const { return zSpawnerRef.get(); }
    void SetZombies(ZombiesController* controller, ZombiesSpawner* spawner);

    // Spawn positions found by Setup (settable, e.g. by a tool that adds its own).
    const std::vector<SpawnPos*>& SpawnPositions() const { return spawnPos_; }
    void SetSpawnPositions(std::vector<SpawnPos*> positions) { spawnPos_ = std::move(positions); }
    // Collects the SpawnPos of the active objects of the section's subtree.
    void Setup();

    // Places `chestCount` opened chests on an arc of `arcAngle` degrees in front of the player,
    // `spawnDistance` away at his height, each facing him, and returns them. A count of 0 or
    // less (or no player) logs "Seulement 0/<count> coffres ont pu être spawné(s)." and returns
    // an empty list.
    std::vector<Chest*> TrySpawnChestNearPlayer(const std::string& chestTemplate, Player* player, int waveIdx,
                                                int chestCount);
    // One opened chest at `spawnPos` under the section, facing `playerPos`. `groundNormal` is
    // unused. The chest template is built from the section's template library when it has one
    // of that id, else as a bare object of that name.
    Chest* SpawnChestFacingPlayer(const std::string& chestTemplate, const glm::vec3& spawnPos,
                                  const glm::vec3& groundNormal, const glm::vec3& playerPos, int waveIdx,
                                  std::unordered_set<std::string>& lootSet);

    // Template fields, read by visit.
    engine::data::ComponentRef<ZombiesController> zControllerRef;
    engine::data::ComponentRef<ZombiesSpawner> zSpawnerRef;

private:
    std::vector<SpawnPos*> spawnPos_;
};

template <class V> void visit(Section& s, V& v) {
    v("difficulty", s.difficulty);
    v("gameMode", s.gameMode);
    v("starsRatios", s.starsRatios);
    v("teamsSize", s.teamsSize);
    v("spawnDistance", s.spawnDistance);
    v("arcAngle", s.arcAngle);
    v("zController", s.zControllerRef);
    v("zSpawner", s.zSpawnerRef);
}

} // namespace horde
