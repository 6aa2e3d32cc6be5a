/*
 * Puts a shape's positions to use in the scene: objects spawned at them, a cache dropped
 * periodically or refilled to a given count, and coloured preview points. Each component looks its
 * shape up through a handle at the time of use and does nothing with it when the handle is empty.
 * A spawn first clears the children, then walks the indices in order, converts each position to
 * world space and passes one shared generator to the template, so the order of the calls decides
 * which object gets which draw.
 */
#include "game/level/positions/PositionsTools.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace VARN::Positions {

void SpawnAtPosition::Awake() {
    if (spawnOnAwake) {
        Toolkit::Random random(awakeSeed);
        Spawn(random);
    }
}

void SpawnAtPosition::Clean() {
    // Walks a copy, so that destroying a child cannot disturb the list being iterated.
    std::vector<engine::GameObject*> children(gameObject().children().begin(), gameObject().children().end());
    for (engine::GameObject* c : children) {
        scene().Destroy(c);
    }
}

void SpawnAtPosition::ForeachSpawnPos(const std::function<void(const glm::vec3&)>& action) {
    PositionsDef* shape = positions.Get();
    if (!shape) {
        return;
    }
    for (int i = 0; i < spawnCount; ++i) {
        glm::vec3 local(0.0f);
        // An index without a position is skipped, not replaced: spawnCount 20 on a shape that
        // answers 16 of them gives 16 calls.
        if (shape->GetLocalPositionIndex(i, local)) {
            action(transform().TransformPoint(local));
        }
    }
}

void SpawnAtPosition::Spawn(Toolkit::Random& random) {
    Clean();
    ForeachSpawnPos([&](const glm::vec3& world) { SpawnOne(world, random); });
}

engine::Transform* SpawnAtPosition::SpawnOne(const glm::vec3& pos, Toolkit::Random& random) {
    if (!spawnTemplate) {
        engine::Log::Warning("SpawnAtPosition on " + gameObject().name() + " has no template to spawn");
        return nullptr;
    }
    engine::GameObject* spawned = spawnTemplate(gameObject(), random);
    if (!spawned) {
        return nullptr;
    }
    // The position is set after creation and in world space, so it overrides whatever placement
    // the template gave.
    spawned->transform().SetPosition(pos);
    return &spawned->transform();
}

void SpawnAtPosition::SpawnForEditor() {
    // A new generator with the seed Awake uses, so repeated previews start from the same draws as
    // the spawn on awake.
    Toolkit::Random random(awakeSeed);
    Spawn(random);
}

void SpawnOnSetup::Setup(engine::GameObject& dynamicCont, Toolkit::Random& random) {
    std::vector<SpawnOnSetup*> all;
    dynamicCont.GetComponentsInChildren(all, true);
    // One generator serves all spawners in turn, so switching one off changes the draws the later
    // ones receive.
    for (SpawnOnSetup* s : all) {
        s->SpawnIfNeeded(random);
    }
}

void SpawnOnSetup::SpawnIfNeeded(Toolkit::Random& random) {
    if (!spawnOnSetup) {
        return;
    }
    if (auto* spawner = GetComponent<SpawnAtPosition>()) {
        spawner->Spawn(random);
    }
}

void ResetPositionsTimer::Update() {
    const double now = scene().clock().time();
    if (nextUpdateTime < now) {
        // Counted from now, not from the missed due time, so a long frame causes one reset and no
        // burst. With cooldown 1, a reset at 10.3 allows the next one after 11.3.
        nextUpdateTime = now + cooldown;
        if (PositionsDef* shape = cachedPositions.Get()) {
            shape->ResetCache(startIndexToReset);
        }
    }
}

void PositionsForceCount::Apply() {
    PositionsDef* shape = source.Get();
    if (!shape) {
        return;
    }
    shape->ResetAllCache();
    for (int i = 0; i < forceCount; ++i) {
        glm::vec3 p(0.0f);
        if (!shape->GetLocalPositionIndex(i, p)) {
            engine::Log::Warning("Failed to force position index " + std::to_string(i));
        }
    }
}

std::vector<PositionsDisplay::Point> PositionsDisplay::Points() {
    std::vector<Point> out;
    PositionsDef* shape = source.Get();
    if (!shape || displayMax <= 0) {
        return out;
    }
    for (int i = 0; i < displayMax; ++i) {
        glm::vec3 p(0.0f);
        if (shape->GetLocalPositionIndex(i, p)) {
            // The colour follows the index, not the number of points found, so missing positions
            // leave gaps in the gradient. With displayMax 5, index 2 gives t = 0.5; a displayMax
            // of 1 is handled apart to avoid dividing by zero.
            const float t =
                displayMax > 1 ? static_cast<float>(i) / static_cast<float>(displayMax - 1) : 0.0f;
            out.push_back(
                {transform().TransformPoint(p), glm::mix(glm::vec3(1, 0, 0), glm::vec3(0, 0, 1), t)});
        }
    }
    return out;
}

} // namespace VARN::Positions
