#pragma once
// A physics floor, zombie templates, a registry and a target node. By default the zombies are
// the fixed-tuning kinds of tests/data/zombie_kinds (walker, runner, brute): the game's own are
// rebalanced with its levels. A fixture may pass another content folder.
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/health/Damageable.h"
#include "game/toolkit/pooling/PoolsManager.h"
#include "game/zombies/StaticRendererFromSkinned.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieContent.h"
#include "game/zombies/ZombieCulling.h"
#include "game/zombies/ZombieLayers.h"
#include "game/zombies/ZombieTemplates.h"
#include "game/zombies/ZombiesController.h"

#include <gtest/gtest.h>

namespace horde::testing {

class ZombieWorld : public ::testing::Test {
protected:
    explicit ZombieWorld(const char* contentDir = HORDE_TEST_DATA_DIR "/zombie_kinds") {
        RegisterZombieLayers();
        engine::GameObject* floor = scene.CreateObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        // A slab 1 thick centred at y = -0.5 puts its top face at y = 0, the height tests spawn
        // at.
        floor->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {400, 1, 400}});
        templates = scene.CreateObject("Templates")->AddComponent<ZombieTemplates>();
        engine::data::LoadErrors errors;
        const ZombieLibrary lib = LoadZombieLibrary(contentDir, errors);
        EXPECT_FALSE(lib.builders.empty());
        RegisterZombieTemplates(lib, *templates);
        // Each load error becomes a non-fatal failure, so broken content is reported in full and
        // the test cannot pass.
        for (const auto& e : errors) {
            ADD_FAILURE() << e.ToString();
        }
        target = scene.CreateObject("Target");
        registry = scene.CreateObject("Zombies")->AddComponent<ZombiesController>();
        registry->rng = &rng;
    }

    // EXPECT_NE does not stop the test, so a failed spawn still returns null to the caller.
    Zombie* Spawn(glm::vec3 at, const char* name = "Walker") {
        Zombie* z = registry->SpawnZombie(name, at, target);
        EXPECT_NE(z, nullptr);
        return z;
    }
    // Steps whole frames at 60 a second. Adding 0.5 before the cast rounds to the nearest frame:
    // 0.02 s is 1.2 frames and runs one.
    void Run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.0 + 0.5); i < n; ++i) {
            scene.Frame(1.0 / 60.0);
        }
    }
    // Horizontal length only: (3, 9, 4) gives 5.
    static float Flat(glm::vec3 v) { return glm::length(glm::vec2(v.x, v.z)); }

    engine::Scene scene;
    VARN::Toolkit::Random rng{99};
    ZombieTemplates* templates = nullptr;
    engine::GameObject* target = nullptr;
    ZombiesController* registry = nullptr;
};

} // namespace horde::testing
