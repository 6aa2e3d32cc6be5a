#pragma once
// The game scene of the real content with its interface built from content/ui, answered by a
// fake application that records what the screens asked of it.
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ContentLoader.h"
#include "game/core/CoreController.h"
#include "game/core/GameScene.h"
#include "game/core/TimeManager.h"
#include "game/player/PlayerServices.h"
#include "game/testing/RunFrames.h"
#include "game/ui/GameUI.h"
#include "game/ui/UIAppLink.h"
#include "game/ui/meta/UIRootController.h"
#include "game/zombies/ZombiesController.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace horde::testing {

// Level 0 is the tutorial, which needs the application; the screens are tried on a plain level.
inline constexpr long long kPlayedLevel = 1;

class FakeApp : public UIAppLink {
public:
    GameScene* parts = nullptr;
    bool rewardedAvailable = false;
    bool rewardedWatched = false;
    // When set, a video plays until the test ends it: its answer waits in `heldVideo`.
    bool holdVideos = false;
    std::function<void(bool)> heldVideo;
    std::set<std::string> features; // the A/B features that are on
    std::vector<std::string> videosShown;
    int quits = 0;
    int interstitials = 0;
    int64_t best = 0;
    CoreController* Core() const override { return parts->core; }
    TimeManager* Time() const override { return parts->timeManager; }
    long long PlayerLevel() const override { return 0; }
    int64_t BestScore(long long) const override { return best; }
    void GoCurrentLevel() override { parts->core->Warmup(kPlayedLevel); }
    void Go() override { parts->core->Go(); }
    void Quit() override { ++quits; }
    void ShowInterstitial(const std::function<void()>& done) override {
        ++interstitials;
        done();
    }
    bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
    void ShowRewardedVideo(const std::string& placement, const std::function<void(bool)>& done) override {
        videosShown.push_back(placement);
        if (holdVideos) {
            heldVideo = done;
            return;
        }
        done(rewardedWatched);
    }
    bool IsFeatureActive(const std::string& feature) const override { return features.count(feature) > 0; }
};

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::data::LoadErrors errors;
        content_ = LoadGameContent(HORDE_CONTENT_DIR, errors);
        ASSERT_TRUE(errors.empty());
        scene.AddSystem<engine::ui::UiSystem>(scene);
        parts = BuildGameScene(scene, *content_, 3);
        if (WithPlayerServices()) {
            ASSERT_TRUE(AddPlayerServices(scene, parts.root, *parts.core, HORDE_CONTENT_DIR, errors));
        }
        app.parts = &parts;
        ui = GameUI::Create(scene, InterfaceDir(), &app);
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(ui->root(), nullptr);
        core().Warmup(kPlayedLevel);
        core().Go();
        Frames(1);
    }
    void TearDown() override {
        ui.reset();
        scene.Clear();
    }
    // The player's rig, weapons and items, as the game has them (off: a bare player).
    virtual bool WithPlayerServices() const { return false; }
    // The folder whose ui/ (and locales/) the interface is built from.
    virtual std::string InterfaceDir() const { return HORDE_CONTENT_DIR; }
    CoreController& core() { return *parts.core; }
    UIRootController& root() { return *ui->root(); }
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) {
            scene.Frame(dt);
        }
    }
    // Steps until `done` or `seconds` of real time ran out; true when done.
    // Kills every live zombie (the waves' kill goals complete), then asks `done`.
    template <class F> bool KillAllAnd(F done) {
        if (ZombiesController* zombies = parts.core ? parts.core->zombiesController() : nullptr) {
            zombies->DebugKillAllZombies();
        }
        return done();
    }
    template <class F> bool RunUntil(F done, double seconds = 120.0) {
        return test::RunFramesUntil(scene, done, seconds);
    }

    engine::Scene scene;
    GameScene parts;
    FakeApp app;
    std::unique_ptr<GameUI> ui;

private:
    std::unique_ptr<GameContent> content_;
};

} // namespace horde::testing
