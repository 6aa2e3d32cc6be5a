// Three levels in a row through the application controller, then a second process on the same
// data folder must find the progress as the first one left it.
#include "AppFixture.h"
#include "game/meta/leaderboard/LeaderboardController.h"
#include "game/meta/skins/PlayerSkinController.h"
#include "game/meta/upgrades/UpgradableController.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves it to the program to declare this variable. It is handed to the child so that it
// inherits the folder setting.
extern char** environ;

namespace horde::test {
namespace {

// Carries the data folder to the child process, whose test fails at once if it is not set.
constexpr const char* kFolderVariable = "HORDE_TEST_SECOND_PROCESS_FOLDER";
// Score set for each level's run. The 0 in the middle checks that a win without points still
// advances the player and leaves a record with no stars.
constexpr long long kScores[3] = {300, 0, 700};
constexpr long long kStartCoins = 2000;
constexpr long long kSkinCost = 500;
constexpr long long kUpgradeCost = 100;
const SavedDataTUType kIdleUpgrade(SavedDataTUCategory::UPGRADE, "idle_income");

// What both processes must see.
void ExpectProgress(AppWorld& w) {
    EXPECT_EQ(w.app.app->GetPlayerLevel(), 3);
    EXPECT_EQ(w.app.app->GetSelectedLevel(), 3);
    // The loop below indexes three entries, so a shorter list must end the check here.
    ASSERT_EQ(w.Saved().levelsData.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w.Saved().levelsData[static_cast<size_t>(i)].score, kScores[i]);
        // Every star threshold is reached by a positive score in these sections.
        EXPECT_EQ(w.app.app->GetLevelsStarsCount(i), kScores[i] > 0 ? 3 : 0);
    }
    // 2000 - 500 - 100 = 1400. The three wins add nothing to the balance.
    EXPECT_EQ(w.Coins(), kStartCoins - kSkinCost - kUpgradeCost);
    PlayerSkinController& skins = *w.app.app->GetPlayerSkinController();
    ASSERT_NE(skins.GetCurrent(), nullptr);
    EXPECT_EQ(skins.GetCurrent()->name, "Nurse");
    EXPECT_TRUE(skins.IsOwned("Nurse"));
    EXPECT_FALSE(skins.IsOwned("Biker"));
    EXPECT_EQ(w.core().playerSkinDef->name, "Nurse");
    // Level indices start at 0, so one upgrade bought gives 1.
    EXPECT_EQ(w.app.upgrades->GetLevel(kIdleUpgrade)->levelIdx, 1);
    EXPECT_TRUE(w.app.settings->VibrationsEnabled());
    EXPECT_TRUE(w.app.settings->AudioEnabled());
    EXPECT_FALSE(w.app.settings->MusicEnabled());
    // The leaderboard moved up after each of the three wins.
    EXPECT_LT(w.Saved().playerRank, 5000);
}

int RunSecondProcess(const std::string& folder, const std::string& logFile) {
    const std::string filter = "--gtest_filter=AppSecondProcess.DISABLED_FindsTheProgressOfTheFirst";
    std::vector<std::string> args{"/proc/self/exe", filter, "--gtest_also_run_disabled_tests"};
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    setenv(kFolderVariable, folder.c_str(), 1);
    // The child runs its one test whatever share of the tests this process was given.
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    unsetenv(kFolderVariable);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

TEST(AppThreeLevelsInARow, ProgressSurvivesIntoASecondProcess) {
    TempFolder folder;
    {
        // The block destroys the first world before the second process starts, so the child can
        // only find what was written to the folder.
        AppWorld w(folder.path());
        w.Build();
        w.app.inventory->AddCurrencies(kStartCoins);
        PlayerSkinController& skins = *w.app.app->GetPlayerSkinController();
        const PlayerSkinDef& nurse = w.meta->meta.playerSkins[1];
        ASSERT_EQ(nurse.name, "Nurse");
        ASSERT_TRUE(skins.Purchase(nurse));
        skins.SetCurrentValue(nurse);
        bool bought = false;
        w.app.upgrades->TryUpgrade(kIdleUpgrade, [&](bool ok) { bought = ok; });
        // Holds only because the callback has run by the time TryUpgrade returns.
        ASSERT_TRUE(bought);
        w.app.settings->SetMusicEnabled(false);

        for (int level = 0; level < 3; ++level) {
            SCOPED_TRACE(level);
            ASSERT_EQ(w.app.app->GetPlayerLevel(), level);
            w.WinCurrentLevel(kScores[level]);
            ASSERT_EQ(w.core().CurrentState(), &w.core().GS_WON);
            w.app.leaderboard->RegisterPlayerRank(true); // the victory screen's board
            w.BackToMenus();
        }
        // The same check runs here and in the child, so a failure only there points to saving or
        // loading.
        ExpectProgress(w);
    }
    const std::string log = folder.File("second-process.log");
    const int status = RunSecondProcess(folder.path(), log);
    EXPECT_EQ(status, 0) << ReadAll(log);
    // An exit code of 0 is not enough: a filter that matches no test also succeeds. The log must
    // show that one test ran and passed.
    EXPECT_NE(ReadAll(log).find("[  PASSED  ] 1 test"), std::string::npos) << ReadAll(log);

    // Both processes appended to the same analytics file: three starts and three wins from the
    // first, the build line of each.
    const std::string events = ReadAll(folder.File("analytics.jsonl"));
    // Counts the places where the text occurs in the events file, moving on one character after
    // each match.
    auto count = [&](const std::string& s) {
        size_t n = 0;
        for (size_t p = events.find(s); p != std::string::npos; p = events.find(s, p + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count("\"event\":\"game_started\""), 3u);
    EXPECT_EQ(count("\"status\":\"Complete\""), 3u);
    EXPECT_EQ(count("\"event\":\"build\""), 2u);
    // Level names count from 1, so this is the last level played, at index 2.
    EXPECT_EQ(count("\"level\":\"level_3\""), 2u);
}

// Run only by the test above, in its own process.
TEST(AppSecondProcess, DISABLED_FindsTheProgressOfTheFirst) {
    const char* folder = std::getenv(kFolderVariable);
    ASSERT_NE(folder, nullptr) << "started without the data folder";
    AppWorld w(folder);
    // A different seed from the first process, so the progress has to come from the folder and not
    // from a repeated random sequence.
    w.Build(99);
    ExpectProgress(w);
}

} // namespace
} // namespace horde::test
