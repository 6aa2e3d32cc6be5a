// What a game leaves behind once it is quit or restarted: nothing, not even the pieces that broke
// off its zombies or the blood they spill, whose own timers may not have run out (or may never
// run, when the victory froze game time).
#include "CoreFixture.h"
#include "game/health/Damageable.h"
#include "game/player/Player.h"
#include "game/toolkit/pooling/PoolsManager.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieBodyPart.h"
#include "game/zombies/ZombieContent.h"
#include "game/zombies/ZombiesController.h"

#include <map>
#include <string>

namespace horde::test {
namespace {

using VARN::Toolkit::Pooling::PoolsManager;
using Names = std::map<std::string, int>;

// One long wave in a section with a zombie registry, and the fixed-tuning test zombies.
class LeftoversWorld : public CoreWorld {
public:
    LeftoversWorld() {
        engine::data::LoadErrors errors;
        library = LoadZombieLibrary(HORDE_TEST_DATA_DIR "/zombie_kinds", errors);
        for (const auto& e : errors) {
            ADD_FAILURE() << e.ToString();
        }
        zombies = &library;
        AddSection("street", GameMode::SURVIVOR, {1}, {1});
        AddTimer("long", 600.0f);
        AddLevel({"long"});
        Build();
        core->Prewarmup();
        Step(0.1);
    }

    // Live objects by name, outside the pools' parking place.
    Names Live() const {
        const engine::GameObject* parked =
            PoolsManager::HasInstance() ? PoolsManager::Instance()->poolsContainer() : nullptr;
        Names out;
        for (const engine::GameObject* root : scene.roots()) {
            Count(*root, parked, out);
        }
        return out;
    }
    static int Matching(const Names& names, const std::string& part) {
        int n = 0;
        for (const auto& [name, count] : names) {
            n += name.find(part) != std::string::npos ? count : 0;
        }
        return n;
    }

    // A walker in front of the player has its right arm shot off, the way a bullet does it.
    void ShootAnArmOff() {
        Player* player = core->CurrentPlayer();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(core->zombiesController(), nullptr);
        Zombie* zombie = core->zombiesController()->SpawnZombie(
            "Walker", player->transform().position() + glm::vec3(0.0f, 0.0f, 4.0f), &player->gameObject());
        ASSERT_NE(zombie, nullptr);
        ZombieBodyPart* arm = nullptr;
        for (const auto& h : zombie->bodyParts) {
            if (h && h->gameObject().name() == "ArmR") {
                arm = h.Get();
            }
        }
        ASSERT_NE(arm, nullptr);
        const VARN::Damageable::DamagerData shot{player->gameObject().handle(), 0.0f, 1.0f};
        arm->damageable()->TakeDamages(arm->damageable()->CurrentHp(), shot);
        ASSERT_TRUE(arm->brokenOff());
        Step(0.1);
        const Names live = Live();
        ASSERT_EQ(Matching(live, "ArmR_Broken"), 1);
        ASSERT_GE(Matching(live, "_Blood"), 1);
    }

    ZombieLibrary library;

private:
    static void Count(const engine::GameObject& go, const engine::GameObject* parked, Names& out) {
        if (&go == parked) {
            return;
        }
        ++out[go.name()];
        for (const engine::GameObject* c : go.children()) {
            Count(*c, parked, out);
        }
    }
};

TEST(GameLeftovers, QuittingTakesTheBrokenPiecesAndTheirBloodAlong) {
    for (const bool wonFirst : {false, true}) {
        SCOPED_TRACE(wonFirst ? "quit after the victory froze time" : "quit in the middle of the wave");
        LeftoversWorld w;
        const Names before = w.Live();
        w.Start();
        w.ShootAnArmOff();
        if (wonFirst) {
            w.core->Win();
            w.Step(1.0);
            ASSERT_EQ(w.scene.clock().timeScale(), 0.0f);
        }
        w.core->Prewarmup();
        w.game.timeManager->ResetTimeScale();
        w.Step(1.0 / 60.0);
        EXPECT_EQ(w.Live(), before);
    }
}

TEST(GameLeftovers, ARestartStartsWithoutThePiecesOfThePreviousGame) {
    LeftoversWorld w;
    w.Start();
    w.ShootAnArmOff();
    w.core->Warmup(0);
    w.core->Go();
    w.Step(1.0 / 60.0);
    const Names live = w.Live();
    EXPECT_EQ(LeftoversWorld::Matching(live, "_Broken"), 0);
    EXPECT_EQ(LeftoversWorld::Matching(live, "_Blood"), 0);
    // The pooled pieces serve the new game as they did the first.
    w.ShootAnArmOff();
}

} // namespace
} // namespace horde::test
