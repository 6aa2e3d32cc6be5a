// The on-screen log viewer: capture switch kept in the preferences, bounded queue, filters and
// the text it shows or copies.
#include "game/ui/debug/LogsDisplay.h"

#include "engine/scene/Scene.h"
#include "game/toolkit/storage/Preferences.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace horde {
namespace {

using LT = LogsDisplay::LogType;

// Runs the log viewer on a small hand-built object tree, with a preferences file in a private
// folder or with no preferences at all. Lines enter the queue through the engine's log when
// capture is on, or straight through HandleLog, and leave it as text for the label or the
// clipboard. Restarts are imitated by opening a new preferences object on the same path with a new
// scene. The folder is removed before and after each test, so no switch carries over.
class LogsDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::path(::testing::TempDir()) / ("horde_logs_" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id could hold a stored switch, and the
        // viewer would then not start with capture off.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string PrefsPath() const { return (dir_ / "prefs.json").string(); }
    // Binds the panel and the label before Setup runs. The preferences may be null, and otherwise
    // must outlive the scene: callers declare them first, so the scene and its viewer are
    // destroyed before them.
    LogsDisplay* Make(engine::Scene& scene, VARN::Toolkit::IPreferences* prefs) {
        engine::GameObject* go = scene.CreateObject("Logs");
        engine::GameObject* panel = scene.CreateObject("Panel", go);
        auto* label = scene.CreateObject("Label", panel)->AddComponent<engine::ui::Text>();
        auto* logs = go->AddComponent<LogsDisplay>();
        logs->ui.target = panel->handle();
        logs->debugLogs.target = engine::Handle<engine::ui::Text>::From(label);
        logs->Setup(prefs);
        return logs;
    }
    std::filesystem::path dir_;
};

TEST_F(LogsDisplayTest, CaptureSwitchSurvivesARestartAndAResetTurnsItOff) {
    engine::LogCapture quiet;
    {
        VARN::Toolkit::JsonFilePreferences prefs(PrefsPath());
        engine::Scene scene;
        LogsDisplay* logs = Make(scene, &prefs);
        EXPECT_FALSE(logs->showDebugLogs()) << "off without the preference";
        engine::Log::Info("not captured");
        // With the switch off, a line sent through the engine's log must not reach the queue at
        // all, not merely be filtered from the text.
        EXPECT_TRUE(logs->logsQueue().empty());
        logs->SetLogsEnabled(true);
        EXPECT_EQ(prefs.GetInt(LogsDisplay::showDebugLogsKey), 1);
    }
    {
        VARN::Toolkit::JsonFilePreferences prefs(PrefsPath()); // the next start
        engine::Scene scene;
        LogsDisplay* logs = Make(scene, &prefs);
        EXPECT_TRUE(logs->showDebugLogs());
        engine::Log::Warning("from the start");
        ASSERT_FALSE(logs->logsQueue().empty());
        EXPECT_EQ(logs->logsQueue().back().logString, "from the start");
        // Wiped while this viewer still has capture on. Its teardown must not store the switch
        // again, or the third start below would find it set.
        prefs.DeleteAll(); // a full data reset
    }
    VARN::Toolkit::JsonFilePreferences prefs(PrefsPath());
    engine::Scene scene;
    EXPECT_FALSE(Make(scene, &prefs)->showDebugLogs());
}

TEST_F(LogsDisplayTest, KeepsTheLastLinesColouredByLevelAndFiltered) {
    engine::Scene scene;
    LogsDisplay* logs = Make(scene, nullptr);
    for (int i = 0; i < 151; ++i) {
        logs->HandleLog("line " + std::to_string(i), "", LT::Log);
    }
    ASSERT_EQ(logs->logsQueue().size(), 150u);
    EXPECT_EQ(logs->logsQueue().front().logString, "line 1");
    logs->Clear();

    logs->HandleLog("careful", "at warn()", LT::Warning);
    logs->HandleLog("boom", "at crash()", LT::Exception);
    logs->HandleLog("plain", "at info()", LT::Log);
    // Traces are off for this call, so the warning and the plain line lose theirs, yet the
    // exception keeps "at crash()". The plain line also gets no colour tag.
    EXPECT_EQ(logs->LogsToString(true, false, true), "<color=#FF7700>[Warning] : careful\n</color>"
                                                     "<color=#FF0000>[Exception] : boom\nat crash()\n</color>"
                                                     "[Log] : plain\n");
    // Exceptions are hidden by the error switch, so with the default level off as well only the
    // warning remains.
    logs->ToggleShowLogsError(false);
    logs->ToggleShowLogsDefault(false);
    EXPECT_EQ(logs->LogsToString(false, false, true), "[Warning] : careful\n");

    // Copy: every line, hidden levels included, no colour.
    std::string copied;
    // The clipboard is a replaceable function, here writing to a local string. The two levels
    // switched off above must still turn up in the copy, with their traces.
    logs->clipboard = [&](const std::string& s) { copied = s; };
    logs->Copy(true);
    EXPECT_EQ(copied,
              "[Warning] : careful\nat warn()\n[Exception] : boom\nat crash()\n[Log] : plain\nat info()\n");
}

TEST_F(LogsDisplayTest, LabelRefreshesOnlyWhileThePanelIsShown) {
    engine::Scene scene;
    LogsDisplay* logs = Make(scene, nullptr);
    logs->HandleLog("hello", "", LT::Log);
    scene.Frame(1.0 / 60.0);
    EXPECT_EQ(logs->debugLogs.get()->text, "") << "hidden at creation";
    // Nothing is logged after the panel opens, so the label can fill only if the line that arrived
    // while it was hidden was kept pending. The refresh then clears the pending flag.
    logs->ToggleUI();
    scene.Frame(1.0 / 60.0);
    EXPECT_EQ(logs->debugLogs.get()->text, "[Log] : hello\n");
    EXPECT_FALSE(logs->shouldRefreshForNewLogs());
    logs->ToggleUI();
    EXPECT_FALSE(logs->ui.get()->activeSelf());
}

} // namespace
} // namespace horde
