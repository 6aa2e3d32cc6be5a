// Input scripts: what a line means, what a bad line does, and a script playing a real game
// through its interface and its touch controls.
#include "engine/log/Log.h"
#include "engine/log/Text.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"
#include "game/core/CoreController.h"
#include "game/core/TimeManager.h"
#include "game/player/Player.h"
#include "game/session/Game.h"
#include "game/session/InputScriptPlayer.h"

#include <gtest/gtest.h>

namespace horde {
namespace {

TEST(InputScript, ReadsEachCommand) {
    const InputScript s = InputScript::Parse("# a session\n"
                                             "wait 1.5\n"
                                             "\n"
                                             "wait-screen MainMenu 12   # with a timeout\n"
                                             "wait-screen Victory\n"
                                             "tap Victory/Continue Coins\n"
                                             "tap 360 640\n"
                                             "hold 10 20 2\n"
                                             "drag 1 2 3 4 5\n"
                                             "key W 2\n"
                                             "key Escape\n"
                                             "bot on\n"
                                             "debug RICH +100000\n"
                                             "screenshot menu.png\n"
                                             "expect-screen MainMenu\n"
                                             "quit\n");
    EXPECT_TRUE(s.warnings.empty());
    ASSERT_EQ(s.steps.size(), 14u);
    struct Want {
        ScriptOp op;
        int line;
        std::string text;
        double seconds;
    };
    const Want want[] = {
        {ScriptOp::Wait, 2, "", 1.5},
        {ScriptOp::WaitScreen, 4, "MainMenu", 12.0},
        {ScriptOp::WaitScreen, 5, "Victory", 30.0},
        {ScriptOp::TapElement, 6, "Victory/Continue Coins", 10.0},
        {ScriptOp::TapPoint, 7, "", 0.0},
        {ScriptOp::Hold, 8, "", 2.0},
        {ScriptOp::Drag, 9, "", 5.0},
        {ScriptOp::Key, 10, "W", 2.0},
        {ScriptOp::Key, 11, "Escape", 0.0},
        {ScriptOp::Bot, 12, "on", 0.0},
        {ScriptOp::Debug, 13, "RICH +100000", 0.0},
        {ScriptOp::Screenshot, 14, "menu.png", 0.0},
        {ScriptOp::ExpectScreen, 15, "MainMenu", 30.0},
        {ScriptOp::Quit, 16, "", 0.0},
    };
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.steps[i].op, want[i].op);
        EXPECT_EQ(s.steps[i].line, want[i].line);
        EXPECT_EQ(s.steps[i].text, want[i].text);
        EXPECT_DOUBLE_EQ(s.steps[i].seconds, want[i].seconds);
    }
    EXPECT_EQ(s.steps[4].from, glm::vec2(360, 640));
    EXPECT_EQ(s.steps[6].from, glm::vec2(1, 2));
    EXPECT_EQ(s.steps[6].to, glm::vec2(3, 4));
}

TEST(InputScript, ABadLineIsAWarningNamingItAndTheOthersStay) {
    const char* bad[] = {
        "jump 3",          // unknown command
        "wait",            // no duration
        "wait -1",         // negative
        "wait nan",        // not finite
        "wait 2 3",        // too many
        "tap",             // nothing to tap
        "hold 1 2",        // no duration
        "drag 1 2 3 4",    // no duration
        "key NoSuchKey 1", // unknown key
        "key W soon",      // bad duration
        "debug",           // no name
        "screenshot",      // no file
        "quit now",        // trailing words
        "bot maybe",       // neither on nor off
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        engine::LogCapture log;
        const InputScript s = InputScript::Parse(std::string("wait 1\n") + line + "\nquit\n", "t.txt");
        ASSERT_EQ(s.steps.size(), 2u) << "the good lines stay";
        EXPECT_EQ(s.steps[1].op, ScriptOp::Quit);
        ASSERT_EQ(s.warnings.size(), 1u);
        EXPECT_NE(s.warnings[0].find("t.txt line 2"), std::string::npos) << s.warnings[0];
        EXPECT_NE(s.warnings[0].find(line), std::string::npos) << s.warnings[0];
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    }
}

// Lines of blanks alone are skipped; bytes that are not text are quoted as valid UTF-8.
TEST(InputScript, BlankLinesAreSkippedAndBadBytesAreQuotedAsText) {
    engine::LogCapture log;
    const InputScript s = InputScript::Parse("wait 1\n\v\f \t\v\n\xff\xfe go\nquit\n", "t.txt");
    ASSERT_EQ(s.steps.size(), 2u);
    ASSERT_EQ(s.warnings.size(), 1u);
    EXPECT_NE(s.warnings[0].find("t.txt line 3: unknown command"), std::string::npos) << s.warnings[0];
    EXPECT_TRUE(engine::IsValidUtf8(s.warnings[0]));
}

TEST(InputScript, AMissingFileIsOneWarningAndNoSteps) {
    engine::LogCapture log;
    const InputScript s = InputScript::Load(std::string(HORDE_TEST_DATA_DIR) + "/no_such_script.txt");
    EXPECT_TRUE(s.steps.empty());
    EXPECT_EQ(s.warnings.size(), 1u);
}

class ScriptedGame : public ::testing::Test {
protected:
    void SetUp() override {
        GameServices services;
        services.contentDir = HORDE_CONTENT_DIR;
        services.dataDir = ::testing::TempDir() + "horde_script_test";
        services.seed = 3;
        engine::data::LoadErrors errors;
        game = Game::Create(std::move(services), errors);
        ASSERT_NE(game, nullptr);
        game->scene().GetSystem<engine::ui::UiSystem>()->SetScreenSize(kScriptReferenceScreen);
    }
    void TearDown() override {
        if (game) {
            game->Shutdown();
        }
    }
    // Plays the script to its end (at most `seconds`), one 1/60 s frame at a time.
    InputScriptPlayer& Play(const std::string& text, double seconds = 20.0) {
        player = std::make_unique<InputScriptPlayer>(InputScript::Parse(text), *game);
        for (int i = 0; i < seconds * 60 && !player->finished(); ++i) {
            GameInput input;
            player->Update(1.0 / 60.0, input);
            game->Step(input, 1.0 / 60.0);
        }
        return *player;
    }
    glm::vec3 PlayerPosition() { return game->core().CurrentPlayer()->transform().position(); }
    std::unique_ptr<Game> game;
    std::unique_ptr<InputScriptPlayer> player;
};

TEST_F(ScriptedGame, TapsNamedButtonsThroughTheInterface) {
    // The in-game screen's quit button pauses behind its confirmation; its cancel resumes.
    Play("wait 0.2\ntap QuitButton\n");
    EXPECT_TRUE(player->warnings().empty());
    EXPECT_FLOAT_EQ(game->scene().clock().timeScale(), 0.0f);
    Play("tap QuitConfirm/Panel/Cancel\n");
    EXPECT_TRUE(player->warnings().empty());
    EXPECT_FLOAT_EQ(game->scene().clock().timeScale(), 1.0f);
}

TEST_F(ScriptedGame, EscapeIsTheBackKeyThatCancelsTheQuitConfirmation) {
    Play("wait 0.2\ntap QuitButton\n");
    ASSERT_FLOAT_EQ(game->scene().clock().timeScale(), 0.0f);
    Play("key Escape\nwait 0.2\n");
    EXPECT_TRUE(player->warnings().empty());
    EXPECT_FLOAT_EQ(game->scene().clock().timeScale(), 1.0f) << "the back key cancels, the game resumes";
    EXPECT_EQ(InputScriptPlayer::FindElement(game->scene(), "QuitConfirm/Panel/Cancel"), nullptr);
}

TEST_F(ScriptedGame, StepsThatCannotBeDoneWarnWithTheirLineAndTheScriptGoesOn) {
    engine::LogCapture log;
    InputScriptPlayer& p = Play("wait-screen NoSuchScreen 0.2\n"
                                "debug NO SUCH FUNCTION\n"
                                "expect-screen Victory\n"
                                "tap QuitButton\n");
    EXPECT_TRUE(p.finished());
    ASSERT_EQ(p.warnings().size(), 3u);
    EXPECT_NE(p.warnings()[0].find("line 1"), std::string::npos) << p.warnings()[0];
    EXPECT_NE(p.warnings()[1].find("line 2"), std::string::npos) << p.warnings()[1];
    EXPECT_NE(p.warnings()[2].find("line 3"), std::string::npos) << p.warnings()[2];
    EXPECT_FLOAT_EQ(game->scene().clock().timeScale(), 0.0f) << "the last line still tapped";
}

TEST_F(ScriptedGame, TheFloatingJoystickAndTheKeysWalkThePlayer) {
    auto walked = [this](const std::string& script) {
        const glm::vec3 from = PlayerPosition();
        Play(script);
        const glm::vec3 to = PlayerPosition();
        return glm::length(glm::vec2(to.x - from.x, to.z - from.z));
    };
    // W walks through the player's key bindings: about 5 m/s.
    const float byKey = walked("key W 1\n");
    EXPECT_GT(byKey, 3.5f);
    EXPECT_LT(byKey, 6.5f);
    // A drag down on the left half: the joystick pulled back walks the player back as fast.
    const float byJoystick = walked("drag 150 460 150 300 1.25\n");
    EXPECT_GT(byJoystick, 3.0f) << "about 5 m/s once the knob is out";
    EXPECT_LT(byJoystick, 6.5f);
}

} // namespace
} // namespace horde
