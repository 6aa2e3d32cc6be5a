// The feedback a player reads in a fight on the shipped game, played through an input script
// from the main menu: the bot's hits on a crowd mark the crosshair, pop damage numbers and leave
// blood on the floor from a fixed set of splats; blows taken drop the health bar, flash the
// "DamageFlash" overlay and, once health runs low, pulse the "LowHealth" one.
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "game/core/AppControllerScene.h"
#include "game/core/CoreController.h"
#include "game/health/Damageable.h"
#include "game/player/Player.h"
#include "game/session/Game.h"
#include "game/session/InputScriptPlayer.h"
#include "game/testing/LaunchWithMenus.h"
#include "game/testing/TempFolder.h"
#include "game/tuto/TutoController.h"
#include "game/ui/hud/UICrosshair.h"
#include "game/ui/hud/UIDamageNumbers.h"
#include "game/ui/hud/UIPlayerHealth.h"
#include "game/zombies/BloodDecals.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace horde {
namespace {

class ShippedHitFeedback : public ::testing::Test {
protected:
    void SetUp() override {
        game = test::LaunchWithMenus(folder.path(), 4);
        ASSERT_NE(game, nullptr);
        if (TutoController* tuto = game->appScene()->tuto) {
            tuto->SetEnded(true);
        }
    }
    void TearDown() override {
        if (game) {
            game->Shutdown();
        }
        engine::SetPersistentDataPath({});
    }
    // Plays `script` to its end, calling `frame` after each frame.
    void Run(const std::string& script, double seconds, const std::function<void()>& frame = {}) {
        InputScriptPlayer player(InputScript::Parse(script), *game);
        for (int i = 0; i < seconds * 60 && !player.finished(); ++i) {
            GameInput input;
            player.Update(1.0 / 60.0, input);
            game->Step(input, 1.0 / 60.0);
            if (frame) {
                frame();
            }
        }
        EXPECT_TRUE(player.finished());
        EXPECT_TRUE(player.warnings().empty()) << player.warnings().front();
    }
    float Overlay(const char* name) {
        const auto* o = engine::render::RenderWorld::Of(game->scene()).FindOverlay(name);
        return o != nullptr ? o->color.a : -1.0f;
    }
    int CountNamed(const engine::GameObject* root, const std::string& name) {
        int n = root->name() == name ? 1 : 0;
        for (const engine::GameObject* child : root->children()) {
            n += CountNamed(child, name);
        }
        return n;
    }
    int SplatObjects() {
        int n = 0;
        for (const engine::GameObject* root : game->scene().roots()) {
            n += CountNamed(root, "BloodDecal");
        }
        return n;
    }
    test::TempFolder folder;
    std::unique_ptr<Game> game;
};

TEST_F(ShippedHitFeedback, HitsOnACrowdMarkTheCrosshairPopNumbersAndLeaveCappedBlood) {
    Run("wait-screen IdlePopup 5\ntap IdlePopup/Panel/Collect\nwait 1\ntap Play\nwait-screen CoreGame 30\n"
        "wait 1\n",
        60);
    engine::Scene& scene = game->scene();
    auto* crosshair = scene.FindComponent<UICrosshair>();
    auto* numbers = scene.FindComponent<UIDamageNumbers>();
    auto* blood = scene.FindComponent<BloodDecals>();
    ASSERT_NE(crosshair, nullptr);
    ASSERT_NE(numbers, nullptr);
    ASSERT_NE(blood, nullptr);
    const int splats = SplatObjects();
    EXPECT_EQ(splats, blood->capacity) << "the splats are made before the fight";

    int markerFrames = 0, mostNumbers = 0, mostBlood = 0;
    Run("debug CROWD Walker\nbot on\nwait 6\nbot off\n", 20, [&] {
        if (const auto* img = crosshair->imgHitFeedback.get(); img && img->gameObject().activeInHierarchy()) {
            ++markerFrames;
        }
        mostNumbers = std::max(mostNumbers, numbers->showing());
        mostBlood = std::max(mostBlood, blood->showing());
    });
    EXPECT_GT(markerFrames, 0) << "the hit marker showed on the crosshair";
    EXPECT_GT(mostNumbers, 0) << "damage numbers rose from the hits";
    EXPECT_LE(mostNumbers, numbers->poolSize);
    EXPECT_GT(mostBlood, 0) << "blood on the floor beneath the hits";
    EXPECT_LE(mostBlood, blood->capacity);
    EXPECT_EQ(SplatObjects(), splats) << "a long fight reuses the splats and makes none";
}

TEST_F(ShippedHitFeedback, BlowsDropTheHealthBarFlashRedAndLowHealthPulses) {
    Run("wait-screen IdlePopup 5\ntap IdlePopup/Panel/Collect\nwait 1\ntap Play\nwait-screen CoreGame 30\n"
        "wait 1\n",
        60);
    auto* health = game->scene().FindComponent<UIPlayerHealth>();
    ASSERT_NE(health, nullptr);
    EXPECT_FLOAT_EQ(health->shown(), 1.0f);
    EXPECT_LE(Overlay("DamageFlash"), 0.0f) << "no flash before a blow";
    EXPECT_LE(Overlay("LowHealth"), 0.0f);

    // The level's own wave comes on meanwhile and may land blows too: the bar follows the health.
    const VARN::Damageable::Damageable& hp = *game->core().CurrentPlayer()->damageable();
    float flash = 0.0f;
    Run("debug HURT 25\nwait 0.05\n", 2, [&] { flash = std::max(flash, Overlay("DamageFlash")); });
    EXPECT_GT(flash, 0.2f) << "the red flash of the blow";
    Run("wait 0.5\n", 2);
    EXPECT_LE(hp.HpRatio(), 0.75f);
    EXPECT_NEAR(health->shown(), hp.HpRatio(), 0.02f) << "the bar dropped with the blow";
    if (hp.HpRatio() >= health->lowHealthRatio) {
        EXPECT_LE(Overlay("LowHealth"), 0.0f) << "still healthy";
    }

    float pulse = 0.0f;
    int lowFrames = 0;
    Run("debug HURT 50\nwait 1\n", 3, [&] {
        if (hp.Alive() && hp.HpRatio() < health->lowHealthRatio) {
            ++lowFrames;
            pulse = std::max(pulse, Overlay("LowHealth"));
        }
    });
    ASSERT_GT(lowFrames, 0) << "a quarter of the health left";
    EXPECT_GT(pulse, 0.1f) << "low health pulses the screen";
}

} // namespace
} // namespace horde
