#pragma once
// A built section of a level: its mode, teams, start points, zombie registry and spawner, and
// the placement of the end-of-wave chests.
//
//   Section* s = Section::Build(scene, parent, def);   // object tree from the section's def
//   auto chests = s->TrySpawnChestNearPlayer("Chest", player, waveIdx, 2);
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/level/SectionDef.h"
#include "game/zombies/ZombiesController.h"
#include "game/zombies/spawning/ZombiesSpawner.h"

#include <string>
#include <vector>

namespace horde {

class Chest;
class Player;
class SpawnPos;

class Section : public engine::Component {
public:
    static Section* Build(engine::Scene& scene, engine::GameObject* parent, const SectionDef& def);

    const SectionDef* def = nullptr;
    int difficulty = 0;
    GameMode gameMode = GameMode::KILLALL;
    std::vector<float> starsRatios;
    std::vector<int> teamsSize;
    float spawnDistance = 3.0f;
    float arcAngle = 45.0f;

    ZombiesController* zController() const { return zController_.Get(); }
    ZombiesSpawner* zSpawner() const { return zSpawner_.Get(); }
    void SetZombies(ZombiesController* controller, ZombiesSpawner* spawner);

    // Spawn positions found by Setup.
    const std::vector<SpawnPos*>& SpawnPositions() const { return spawnPos_; }
    // Collects the SpawnPos of the active objects of the section.
    void Setup();

    // Places `chestCount` opened chests on an arc in front of the player, facing him; with a
    // count of 0 or less (or no player) logs a warning and returns an empty list.
    std::vector<Chest*> TrySpawnChestNearPlayer(const std::string& chestTemplate, Player* player, int waveIdx,
                                                int chestCount);

private:
    engine::Handle<ZombiesController> zController_;
    engine::Handle<ZombiesSpawner> zSpawner_;
    std::vector<SpawnPos*> spawnPos_;
};

} // namespace horde
