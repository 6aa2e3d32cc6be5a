// Faulty interface templates: warned about with the template's name, the screens still work.
#include "UiFixture.h"
#include "game/ui/hud/UICoreGame.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace horde {
namespace {

// Builds the interface from a folder whose content is broken or absent and checks that the trouble
// reaches the log while the game goes on. The first test writes its own ui_root.json, starts a
// level on the real game content and steps frames with the incomplete screen in place. The second
// points at a folder that does not exist and gets null back. In both, the log capture has to be
// alive before GameUI::Create, because the counted warnings come from that call.
TEST(GameUIContent, AMissingElementIsWarnedAndTheScreenStillWorks) {
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    const auto dir = std::filesystem::path(::testing::TempDir()) / ("horde_ui_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "ui");
    // The in-game screen names a wave counter its layout does not have.
    std::ofstream(dir / "ui" / "ui_root.json") << R"({"root": {"name": "Interface", "components": [
      {"type": "Canvas"}, {"type": "UIMenusController"}, {"type": "UIRootController", "fields": {"coreGame": "CoreGame"}}],
      "children": [{"name": "CoreGame", "components": [{"type": "RectTransform"},
        {"type": "UICoreGame", "fields": {"waveCount": "CoreGame/WaveCount"}}]}]}})";

    engine::data::LoadErrors errors;
    auto content = LoadGameContent(HORDE_CONTENT_DIR, errors);
    ASSERT_TRUE(errors.empty());
    engine::Scene scene;
    GameScene parts = BuildGameScene(scene, *content, 1);
    testing::FakeApp app;
    app.parts = &parts;
    engine::LogCapture log;
    auto ui = GameUI::Create(scene, dir.string(), &app);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "ui_root.json"), 1) << "one warning naming the template";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "CoreGame/WaveCount"), 1);

    parts.core->Warmup(0);
    parts.core->Go();
    for (int i = 0; i < 30; ++i) {
        scene.Frame(1.0 / 60.0);
    }
    ASSERT_NE(ui->root()->coreGame.get(), nullptr);
    EXPECT_TRUE(ui->root()->coreGame.get()->gameObject().activeInHierarchy())
        << "shown without its wave counter";
    // The interface is released before the scene it was built in is cleared, the same order as the
    // fixture's TearDown.
    ui.reset();
    scene.Clear();
    std::filesystem::remove_all(dir);
}

TEST(GameUIContent, NoInterfaceFolderMeansNoScreens) {
    engine::Scene scene;
    testing::FakeApp app;
    engine::LogCapture log;
    EXPECT_EQ(GameUI::Create(scene, ::testing::TempDir() + "no_such_content", &app), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "without screens"), 1);
}

} // namespace
} // namespace horde
