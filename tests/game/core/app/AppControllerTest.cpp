#include "AppFixture.h"
#include "engine/audio/AudioMixer.h"
#include "game/level/LevelBuilderSingleSections.h"
#include "game/level/SectionDef.h"
#include "game/meta/skins/PlayerSkinController.h"
#include "game/meta/upgrades/UpgradableController.h"
#include "game/publisher/MetaQuill.h"
#include "game/toolkit/audio/AudioManager.h"
#include "game/toolkit/vibration/VibrationManager.h"

#include <gtest/gtest.h>

namespace horde::test {
namespace {

using engine::LogLevel;

class AppControllerTest : public ::testing::Test, public AppWorld {
protected:
    void SetUp() override { Build(); }
    // States are told apart by address, so tests compare this with the address of the core's own
    // state objects.
    const GameStateType* State() { return core().CurrentState(); }
};

TEST_F(AppControllerTest, StartUpLeavesTheCoreBehindTheMenusAt60Fps) {
    EXPECT_EQ(State(), &core().GS_PREWARMUP);
    EXPECT_EQ(world.scene.clock().targetFrameRate(), 60);
    EXPECT_EQ(app.app->GetPlayerLevel(), 0);
    EXPECT_EQ(app.app->GetSelectedLevel(), 0);
    EXPECT_EQ(tutorial.app, app.app);
    // Quitting to the menus applied the default skin to the core.
    ASSERT_NE(core().playerSkinDef, nullptr);
    EXPECT_EQ(core().playerSkinDef->name, "Soldier");
}

TEST_F(AppControllerTest, WinningTheNewestLevelRaisesThePlayerLevelButReplayingDoesNot) {
    // A score of 0 is enough: winning raises the level, whatever the points.
    WinCurrentLevel(0);
    EXPECT_EQ(app.app->GetPlayerLevel(), 1);
    EXPECT_EQ(app.app->GetSelectedLevel(), 1);
    EXPECT_EQ(tutorial.checks, 1);

    BackToMenus();
    // Level 0 now lies below the player level of 1. Winning it again must leave both the player
    // level and the selection where they are.
    app.app->SetLevel(0);
    app.app->Go();
    world.PlayToTheEnd();
    EXPECT_EQ(app.app->GetPlayerLevel(), 1);
    EXPECT_EQ(app.app->GetSelectedLevel(), 0);
}

TEST_F(AppControllerTest, BestScoreKeepsTheHighestOfWinsAndGameOvers) {
    int changes = 0;
    engine::Subscription s = app.app->onBestScoreChanged.Subscribe([&] { ++changes; });
    WinCurrentLevel(800);
    ASSERT_EQ(Saved().levelsData.size(), 1u);
    EXPECT_EQ(Saved().levelsData[0].score, 800);
    EXPECT_EQ(Saved().levelsData[0].starsCount, 3);

    BackToMenus();
    app.app->SetLevel(0);
    app.app->Go();
    world.game.score->SetScore(600);
    world.PlayToTheEnd();
    EXPECT_EQ(Saved().levelsData[0].score, 800);

    BackToMenus();
    app.app->SetLevel(0);
    app.app->Go();
    world.game.score->SetScore(900);
    core().GameOver();
    EXPECT_EQ(Saved().levelsData[0].score, 900);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(app.app->GetBestScore(), 900) << "the best of all levels";

    // A lower score on another level is that level's best, not the best of all.
    BackToMenus();
    app.app->SetLevel(1);
    app.app->Go();
    world.game.score->SetScore(300);
    world.PlayToTheEnd();
    EXPECT_EQ(Saved().levelsData[1].score, 300);
    EXPECT_EQ(app.app->GetBestScore(), 900);
    EXPECT_EQ(changes, 3);

    // Saved at once: a fresh read of the file agrees.
    SavedData onDisk;
    ASSERT_TRUE(PersitantDataUtils::LoadData(app.save->dataPath, onDisk));
    EXPECT_EQ(onDisk.levelsData[0].score, 900);
}

TEST_F(AppControllerTest, RecordingPastTheListAppendsSeparateEntries) {
    // The player stands at level 3 while the list holds a single entry. Recording the win has to
    // fill indices 1 and 2 with default entries before it can write index 3, which makes four.
    Saved().inventory.SetCount(SavedDataTUType::LEVEL_IDX, 3);
    Saved().levelsData = {LevelsData{50, 1}};
    WinCurrentLevel(700);
    ASSERT_EQ(Saved().levelsData.size(), 4u);
    EXPECT_EQ(Saved().levelsData[0], (LevelsData{50, 1}));
    EXPECT_EQ(Saved().levelsData[1], LevelsData{});
    EXPECT_EQ(Saved().levelsData[2], LevelsData{});
    EXPECT_EQ(Saved().levelsData[3].score, 700);
    Saved().levelsData[1].score = 5; // entries are distinct records
    EXPECT_EQ(Saved().levelsData[2].score, 0);

    // One star comes from the entry written by hand above, which the win at level 3 left alone.
    EXPECT_EQ(app.app->GetLevelsStarsCount(0), 1);
    EXPECT_EQ(app.app->GetLevelsStarsCount(3), 3);
    // Before the first entry, just past the last of the four, and far past it: an index without a
    // record gives 0 stars, not an error.
    for (int outside : {-1, 4, 1000}) {
        EXPECT_EQ(app.app->GetLevelsStarsCount(outside), 0) << outside;
    }
}

TEST_F(AppControllerTest, QuitAndRestartAskedFromCallbacksRunNextFrame) {
    app.app->GoCurrentLevel();
    app.app->Go();
    int exits = 0;
    engine::Subscription s = app.app->onGameExited.Subscribe([&] { ++exits; });
    // Setting the flag does nothing by itself, as the unchanged exit count shows. The next scene
    // frame acts on it, so a callback can ask for a restart without tearing down the level it runs
    // in.
    app.app->needRestart = true;
    EXPECT_EQ(exits, 0);
    world.scene.Frame(1.0 / 60.0);
    // A restart leaves the running game first, so it counts as one exit.
    EXPECT_EQ(exits, 1);
    // A kill-all section starts its first wave at once.
    EXPECT_EQ(State(), &core().GS_WAVE) << world.StateName();

    app.app->needQuit = true;
    world.scene.Frame(1.0 / 60.0);
    // The count runs on from the restart: one exit for that, one for the quit.
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(State(), &core().GS_PREWARMUP);
}

TEST_F(AppControllerTest, ResetDataRestoresAFreshPlayerAndQuits) {
    // Progress, coins, a preference, a setting and a forced skin are all moved off their defaults,
    // so that each check after the reset can fail on its own.
    WinCurrentLevel(400);
    app.inventory->AddCurrencies(250);
    prefs->SetInt("_VARN.Debug.ShowLogs", 1);
    prefs->Save();
    app.settings->SetVibrationsEnabled(false);
    PlayerSkinController* skins = app.app->GetPlayerSkinController();
    skins->SetForcedValue(&meta->meta.playerSkins[2]);
    app.app->GoCurrentLevel();
    int levelChanged = 0;
    // Subscribed after the level was won and warmed up again, so that only the reset's own
    // notification is counted.
    engine::Subscription s = app.app->onLevelChanged.Subscribe([&] { ++levelChanged; });

    app.app->ResetData(true);
    EXPECT_EQ(State(), &core().GS_PREWARMUP);
    EXPECT_EQ(app.app->GetSelectedLevel(), 0);
    EXPECT_EQ(app.app->GetPlayerLevel(), 0);
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(Saved().levelsData.empty());
    // The reset clears the preferences as well as the saved data.
    EXPECT_FALSE(prefs->HasKey("_VARN.Debug.ShowLogs"));
    EXPECT_TRUE(app.settings->VibrationsEnabled());
    // The restored setting must also reach the vibration manager, which keeps its own switch.
    EXPECT_TRUE(app.vibration->Enabled);
    EXPECT_EQ(skins->ForcedValue(), nullptr);
    EXPECT_EQ(Saved().playerSkins.currentId, "Soldier");
    EXPECT_EQ(core().playerSkinDef->name, "Soldier");
    EXPECT_EQ(tutorial.resets, 1);
    EXPECT_EQ(levelChanged, 1);
    // The upgrades read the new record.
    EXPECT_EQ(app.upgrades->GetLevel(SavedDataTUType(SavedDataTUCategory::UPGRADE, "idle_income"))->levelIdx,
              0);
}

TEST_F(AppControllerTest, DebugNextLevelAdvancesSavesAndQuits) {
    // No level is warmed up or played here; the entry raises both the player level and the
    // selection directly.
    app.app->DebugNextLevel();
    EXPECT_EQ(app.app->GetPlayerLevel(), 1);
    EXPECT_EQ(app.app->GetSelectedLevel(), 1);
    SavedData onDisk;
    ASSERT_TRUE(PersitantDataUtils::LoadData(app.save->dataPath, onDisk));
    EXPECT_EQ(onDisk.inventory.GetCount(SavedDataTUType::LEVEL_IDX), 1);
}

TEST_F(AppControllerTest, CoinsWonInARunGoStraightToTheSavedInventory) {
    app.app->GoCurrentLevel();
    // The game has been warmed up but neither started nor won, and the coins are in the saved
    // inventory already.
    core().WinCurrenciesRaw(35);
    EXPECT_EQ(Coins(), 35);
}

TEST_F(AppControllerTest, CohortChangeIsStoredAndClearsTheFeatureCache) {
    int changes = 0;
    engine::Subscription s = app.app->onCohortChanged.Subscribe([&] { ++changes; });
    app.app->SetPlayerCohort("B");
    // The cohort is kept in the preferences, and the adapter must report the new one straight
    // after the call.
    EXPECT_EQ(prefs->GetString("Varn_QuilletAdapter_Current_Cohort"), "B");
    EXPECT_EQ(app.quill->GetPlayerCohort(), "B");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(State(), &core().GS_PREWARMUP);
}

// One expected row of the debug list. The name is compared with its colour markup included.
struct DebugRow {
    const char* name;
    engine::input::Key key;
    glm::vec3 color;
    bool newLine;
};

TEST_F(AppControllerTest, DebugListHasEveryEntryInOrder) {
    using engine::input::Key;
    const glm::vec3 white(1.0f);
    // The order is part of what is checked: the next test reaches entries by position, such as 3
    // for WIN, 9 for the levels and 11 for the skins.
    const std::vector<DebugRow> expected{
        {"POOR", Key::None, {0.5f, 1, 1}, false},
        {"RICH +1", Key::None, white, false},
        {"RICH +100000", Key::None, {1, 1, 0.5f}, false},
        {"<color=\"blue\">W</color>IN", Key::W, {0, 1, 0}, true},
        {"<color=\"blue\">K</color>ill all zombies", Key::K, {0, 1, 0}, false},
        {"<color=\"blue\">L</color>OSE", Key::L, {1, 0, 0}, false},
        {"<color=\"blue\">Q</color>UIT LEVEL", Key::Escape, {1, 0.5f, 0.5f}, true},
        {"<color=\"blue\">R</color>ESTART LEVEL", Key::R, white, false},
        {"LEVEL <color=\"yellow\">U</color>P", Key::U, {0, 0, 1}, false},
        {"Select Level", Key::None, {1, 0.92156863f, 0.015686275f}, true},
        {"Select Ambiance", Key::None, {1, 0.46078432f, 0.007843138f}, false},
        {"Select Skin", Key::None, white, false},
        {"Show Logs", Key::None, {1, 0.92156863f, 0.015686275f}, true},
        {"Close Ad (<color=\"blue\">esc</color>)", Key::None, white, false},
    };
    const auto& list = app.app->debugFunctions();
    // Stops the test on a different length, since the loop and the fixed positions below index
    // both lists.
    ASSERT_EQ(list.size(), expected.size());
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(list[i].name, expected[i].name);
        EXPECT_EQ(list[i].keyToTrigger, expected[i].key);
        EXPECT_EQ(list[i].bgColor, expected[i].color);
        EXPECT_EQ(list[i].newLine, expected[i].newLine);
    }
    const auto& levels = *list[9].functions;
    // The submenu starts with an entry that lifts the override, followed by one for each section
    // of the progression.
    ASSERT_EQ(levels.size(), 1 + core().def->progression.sections.size());
    EXPECT_EQ(levels[0].name, "DEFAULT LEVELS");
    const auto& skins = *list[11].functions;
    ASSERT_EQ(skins.size(), 1 + meta->meta.playerSkins.size());
    EXPECT_EQ(skins[0].name, "DEFAULT");
    // The default entry shifts the skins by one, so position 3 is the skin at index 2 of the
    // content.
    EXPECT_EQ(skins[3].name, "Biker");
    for (const auto& sub : skins) {
        EXPECT_TRUE(sub.newLine);
        EXPECT_EQ(sub.bgColor, white);
    }
}

TEST_F(AppControllerTest, DebugEntriesActOnTheGame) {
    const auto& list = app.app->debugFunctions();
    list[2].function(); // RICH +100000
    EXPECT_EQ(Coins(), 100000);
    list[0].function(); // POOR
    EXPECT_EQ(Coins(), 0);

    // Forcing a skin applies it now; the quit it asks for comes next frame.
    (*list[11].functions)[2].function();
    // Position 2 of the submenu is the second skin of the content, because position 0 is the
    // default entry.
    EXPECT_EQ(core().playerSkinDef->name, "Nurse");
    EXPECT_EQ(Saved().playerSkins.currentId, "Soldier"); // an override, not the player's choice
    EXPECT_TRUE(app.app->needQuit);
    (*list[11].functions)[0].function();
    // This frame carries out the quit asked for above. With the override lifted, the core is back
    // on the saved skin.
    world.scene.Frame(1.0 / 60.0);
    EXPECT_EQ(core().playerSkinDef->name, "Soldier");

    // Forcing a section fills the level builder's forced level; the default entry empties it.
    const std::string section = core().def->progression.sections.front();
    (*list[9].functions)[1].function();
    // Position 1 is the first section, again because the default entry comes before it.
    ASSERT_EQ(world.game.levelBuilder->debugForcedLevel.size(), 1u);
    EXPECT_EQ(world.game.levelBuilder->debugForcedLevel[0]->name, section);
    (*list[9].functions)[0].function();
    // Has to be empty before the game below, or that level would still be the forced one.
    EXPECT_TRUE(world.game.levelBuilder->debugForcedLevel.empty());

    app.app->GoCurrentLevel();
    app.app->Go();
    // A game has to be running for this entry, hence the warm-up and start just before. The win
    // then raises the player level as a played one does.
    list[3].function(); // WIN
    EXPECT_EQ(State(), &core().GS_WON);
    EXPECT_EQ(app.app->GetPlayerLevel(), 1);
}

TEST(AppControllerStartUp, AnUnfinishedTutorialResetsTheData) {
    AppWorld w;
    {
        // A previous run left progress and a tutorial started but never ended.
        SavedData old;
        old.inventory.SetCount(SavedDataTUType::CURRENCY, 90);
        old.tutoData.started = true;
        // Written after the world's constructor, which sets the folder this relative name is
        // resolved in, and before Build, which loads the file.
        ASSERT_TRUE(PersitantDataUtils::SaveData("savedData.json", old));
    }
    w.tutorial.needReset = true;
    w.Build();
    EXPECT_EQ(w.tutorial.resets, 1);
    EXPECT_EQ(w.Coins(), 0);
    EXPECT_FALSE(w.Saved().tutoData.started);
}

TEST(AppSettingsTest, SwitchesAreSavedAndReachAudioAndVibration) {
    AppWorld w;
    w.Build();
    AppSettings& s = *w.app.settings;
    EXPECT_TRUE(s.VibrationsEnabled() && s.AudioEnabled() && s.MusicEnabled());
    s.SetVibrationsEnabled(false);
    s.SetAudioEnabled(false);
    EXPECT_FALSE(w.app.vibration->Enabled);
    float sfx = 0.0f;
    float music = 0.0f;
    ASSERT_TRUE(w.app.audio->mixer().GetFloat("SFXVolume", sfx));
    ASSERT_TRUE(w.app.audio->mixer().GetFloat("MusicVolume", music));
    // Switching audio off lowers only the effects volume. Music has its own switch and stays at 0,
    // its unchanged level.
    EXPECT_EQ(sfx, -100.0f);
    EXPECT_EQ(music, 0.0f);
    SavedData onDisk;
    ASSERT_TRUE(PersitantDataUtils::LoadData("savedData.json", onDisk));
    EXPECT_FALSE(onDisk.vibrationEnabled);
    EXPECT_FALSE(onDisk.audioEnabled);
    EXPECT_TRUE(onDisk.musicEnabled);
}

} // namespace
} // namespace horde::test
