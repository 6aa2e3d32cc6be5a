#pragma once
// Components around the shapes: spawning templates at positions, periodic cache resets,
// forcing a number of positions, and the author's preview.
//
//   auto* spawner = go->AddComponent<SpawnAtPosition>();
//   spawner->positions = shape->handle<PositionsDef>();
//   spawner->spawnTemplate = [&](engine::GameObject& parent, Random& rng) { return pool.Spawn(parent, rng);
//   }; spawner->spawnCount = 20; spawner->Spawn(rng);     // replaces the children by up to 20 spawned
//   objects
//
// `spawnTemplate` draws a template and creates it as a child of `parent` (the weighted template
// pool and the template spawner plug in there); it may answer null to skip a position.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/level/positions/PositionsDef.h"
#include "game/toolkit/random/Random.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace VARN::Positions {

class SpawnAtPosition : public engine::Component {
public:
    using SpawnTemplateFn =
        std::function<engine::GameObject*(engine::GameObject& parent, Toolkit::Random& random)>;

    SpawnTemplateFn spawnTemplate;
    engine::Handle<PositionsDef> positions;
    int spawnCount = 0;
    bool spawnOnAwake = false;
    bool spawnInEditor = false;
    // Seed of the generator used when spawning on awake.
    uint64_t awakeSeed = 0;

    // Spawning on awake needs the settings first: pass them at creation.
    SpawnAtPosition() = default;
    SpawnAtPosition(SpawnTemplateFn fn, engine::Handle<PositionsDef> shape, int count, bool onAwake)
        : spawnTemplate(std::move(fn)), positions(shape), spawnCount(count), spawnOnAwake(onAwake) {}

    void Awake() override;

    // Destroys the children, then spawns at each of the first spawnCount positions (world space).
    void Spawn(Toolkit::Random& random);
    // Destroys the children.
    void Clean();
    // Spawns one object at world position `pos`; null when nothing was spawned.
    engine::Transform* SpawnOne(const glm::vec3& pos, Toolkit::Random& random);
    // Authoring preview: Spawn with a generator seeded by awakeSeed.
    void SpawnForEditor();
    // Calls `action` with each world position Spawn would use.
    void ForeachSpawnPos(const std::function<void(const glm::vec3&)>& action);
};

class SpawnOnSetup : public engine::Component {
public:
    bool spawnOnSetup = true;

    // Every SpawnOnSetup under `dynamicCont` spawns with `random`.
    static void Setup(engine::GameObject& dynamicCont, Toolkit::Random& random);
    // Has the SpawnAtPosition of this object spawn, when spawnOnSetup is set.
    void SpawnIfNeeded(Toolkit::Random& random);
};

class ResetPositionsTimer : public engine::Component {
public:
    double nextUpdateTime = 0.0;
    float cooldown = 1.0f;
    int startIndexToReset = 0;
    engine::Handle<PositionsDef> cachedPositions;

    void Update() override;
};

class PositionsForceCount : public engine::Component {
public:
    int forceCount = 0;
    engine::Handle<PositionsDef> source;

    // Resets the source's cache and asks positions 0 .. forceCount - 1, warning
    // "Failed to force position index <i>" for each one missing.
    void Apply();
};

class PositionsDisplay : public engine::Component {
public:
    engine::Handle<PositionsDef> source;
    int displayMax = 100;

    struct Point {
        glm::vec3 worldPosition;
        glm::vec3 color; // red for the first position to blue for the last shown
    };
    // The points an author preview draws.
    std::vector<Point> Points();
};

} // namespace VARN::Positions
