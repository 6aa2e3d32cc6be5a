#pragma once
// The real content's game scene and interface before any game started, behind a fake
// application that counts what the menus asked of it.
#include "game/testing/RunFrames.h"
#include "game/ui/meta/UIRootController.h"
#include "tests/game/ui/UiFixture.h"

namespace horde::testing {

class CountingApp : public FakeApp {
public:
    int warmups = 0;
    int goes = 0;
    long long playerLevel = 0;
    bool tutorialPending = false;
    int tutorialResets = 0;
    long long PlayerLevel() const override { return playerLevel; }
    void GoCurrentLevel() override {
        ++warmups;
        parts->core->Warmup(playerLevel);
    }
    void Go() override {
        ++goes;
        parts->core->Go();
    }
    bool TutorialPending() const override { return tutorialPending; }
    void ResetTutorial() override { ++tutorialResets; }
};

class MetaUiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::data::LoadErrors errors;
        content_ = LoadGameContent(HORDE_CONTENT_DIR, errors);
        ASSERT_TRUE(errors.empty());
        scene.AddSystem<engine::ui::UiSystem>(scene);
        parts = BuildGameScene(scene, *content_, 3);
        app.parts = &parts;
    }
    // Builds the interface and runs its first frame (the root then shows the main menu).
    void BuildUi() {
        ui = GameUI::Create(scene, HORDE_CONTENT_DIR, &app);
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(ui->root(), nullptr);
        Frames(1);
    }
    void TearDown() override {
        ui.reset();
        scene.Clear();
    }
    CoreController& core() { return *parts.core; }
    UIRootController& root() { return *ui->root(); }
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) {
            scene.Frame(dt);
        }
    }
    template <class F> bool RunUntil(F done, double seconds = 30.0) {
        return test::RunFramesUntil(scene, done, seconds);
    }

    engine::Scene scene;
    GameScene parts;
    CountingApp app;
    std::unique_ptr<GameUI> ui;

private:
    std::unique_ptr<GameContent> content_;
};

} // namespace horde::testing
