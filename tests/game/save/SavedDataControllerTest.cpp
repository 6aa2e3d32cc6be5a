#include "game/save/SavedDataController.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/save/PersitantDataUtils.h"
#include "game/testing/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>

namespace horde {
namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using test::ReadAll;
using test::WriteAll;

class SaveControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data path is shared static state, so each test points it at its own folder before
        // the controller touches a file.
        PersitantDataUtils::SetPersistentDataPath(folder.path());
        controller = scene.CreateObject("save")->AddComponent<SavedDataController>();
        controller->dataPath = "save.json";
    }
    std::string SavePath() const { return folder.File("save.json"); }
    // Collects the files kept aside, recognised by the prefix of their names. Directory iteration
    // has no fixed order, so a test that compares several of them has to sort first.
    std::vector<std::string> Backups() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder.path())) {
            if (e.path().filename().string().rfind("save.json.corrupt-", 0) == 0) {
                out.push_back(e.path().string());
            }
        }
        return out;
    }

    test::TempFolder folder;
    engine::Scene scene;
    SavedDataController* controller = nullptr;
};

TEST_F(SaveControllerTest, FirstLaunchCreatesDefaultsAndWritesThem) {
    LogCapture log;
    SavedData& d = controller->SavedData();
    EXPECT_EQ(d.playerRank, 5000);
    EXPECT_TRUE(d.vibrationEnabled && d.audioEnabled && d.musicEnabled);
    EXPECT_TRUE(d.inventory.counts().empty());
    EXPECT_EQ(d.lastIdleGetTime, 0);
    ASSERT_TRUE(fs::exists(SavePath()));
    EXPECT_EQ(log.Count(LogLevel::Debug, "Loading " + SavePath()), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_TRUE(Backups().empty());
    // The same object is handed out from then on.
    EXPECT_EQ(&controller->SavedData(), &d);
}

TEST_F(SaveControllerTest, OldFileKeepsDefaultsForAbsentFieldsAndDropsUnknownKeys) {
    // The file lacks fields such as playerRank and audioEnabled and has one the record does not
    // know. Absent fields must take their defaults, even inside the nested tutoData, while present
    // ones keep their stored values.
    WriteAll(SavePath(), R"({"inventory":{"keys":[{"type":0,"id":""}],"values":[42]},"musicEnabled":false,)"
                         R"("retiredField":{"x":1},"tutoData":{"started":true}})");
    LogCapture log;
    SavedData& d = controller->SavedData();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(d.playerRank, 5000);
    EXPECT_FALSE(d.musicEnabled);
    EXPECT_TRUE(d.audioEnabled);
    EXPECT_TRUE(d.tutoData.started);
    EXPECT_FALSE(d.tutoData.ended);
    EXPECT_EQ(d.inventory.GetCount(SavedDataTUType::CURRENCY), 42);

    // Saving writes the record as it is known now, so the unknown key disappears and the defaults
    // filled in during loading become part of the file.
    ASSERT_TRUE(controller->SaveData());
    std::string text = ReadAll(SavePath());
    EXPECT_EQ(text.find("retiredField"), std::string::npos);
    EXPECT_NE(text.find(R"("playerRank":5000)"), std::string::npos);
}

// One bad field costs that field only: coins, levels, settings and the tutorial's progress that
// read are kept, the dictionary keeps its complete pairs, and the original is still set aside.
TEST_F(SaveControllerTest, DictionaryWithMoreKeysThanValuesKeepsItsCompletePairsAndTheOtherFields) {
    const std::string broken =
        R"({"inventory":{"keys":[{"type":0,"id":""},{"type":11,"id":""},{"type":20,"id":"a"}],"values":[70,4]},)"
        R"("musicEnabled":false,"playerRank":12,"tutoData":{"started":true,"ended":true}})";
    WriteAll(SavePath(), broken);
    LogCapture log;
    SavedData& d = controller->SavedData();
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "there are 3 keys and 2 values after deserialization. Make sure that both key and "
                        "value types are serializable."),
              1);
    SavedData expected;
    expected.inventory.SetCount(SavedDataTUType::CURRENCY, 70);
    expected.inventory.SetCount(SavedDataTUType::LEVEL_IDX, 4);
    expected.musicEnabled = false;
    expected.playerRank = 12;
    expected.tutoData = {true, true};
    EXPECT_EQ(d, expected);
    EXPECT_EQ(ReadAll(SavePath()), PersitantDataUtils::SerializeRecord(expected));
    auto backups = Backups();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(ReadAll(backups[0]), broken);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Unreadable save file kept as " + backups[0]), 1);
}

// A file that is not a JSON object at all: a logged error, the file kept aside, a fresh record
// in memory and on disk.
TEST_F(SaveControllerTest, FilesThatDoNotParseGiveAFreshRecord) {
    const std::string big(PersitantDataUtils::kMaxSaveFileBytes + 1, ' ');
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"truncated", R"({"inventory":{"keys":[],"values":[]},"playerRank":12)"},
        {"not json", "hello"},
        {"array root", "[1,2,3]"},
        {"beyond a double", R"({"playerRank":-21e748923})"},
        {"invalid utf-8", std::string("{\"playerSkins\":{\"currentId\":\"\xff\"}}")},
        {"nested too deep", "{\"levelsData\":" + std::string(300, '[') + std::string(300, ']') + "}"},
        {"string too long", "{\"playerSkins\":{\"currentId\":\"" + std::string(100000, 'a') + "\"}}"},
        {"huge", "{\"playerRank\":1" + big + "}"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        WriteAll(SavePath(), text);
        auto* fresh = scene.CreateObject("again")->AddComponent<SavedDataController>();
        fresh->dataPath = "save.json";
        LogCapture log;
        SavedData& d = fresh->SavedData();
        EXPECT_EQ(d, SavedData{});
        EXPECT_EQ(log.Count(LogLevel::Error, "Cannot load " + SavePath()), 1);
        EXPECT_EQ(log.Count(LogLevel::Warning, "Unreadable save file kept as"), 1);
        EXPECT_EQ(ReadAll(SavePath()), PersitantDataUtils::SerializeRecord(SavedData{}));
    }
}

// A file that parses but has a field that does not read: that field takes its default, every
// other field (here the coins) is kept, the error names the field, the original is set aside.
TEST_F(SaveControllerTest, ABadFieldTakesItsDefaultAndTheRestIsKept) {
    const std::string coins = R"("inventory":{"keys":[{"type":0,"id":""}],"values":[33]})";
    auto withCoins = [](SavedData d) {
        d.inventory.SetCount(SavedDataTUType::CURRENCY, 33);
        return d;
    };
    LevelsData scored;
    scored.score = 1;
    struct Case {
        const char* name;
        std::string text;
        const char* path; // where the error is
        SavedData expected;
    };
    const Case cases[] = {
        {"string for a number", "{" + coins + R"(,"playerRank":"12"})", "/playerRank", withCoins({})},
        {"beyond 64 bits", "{" + coins + R"(,"lastIdleGetTime":99999999999999999999})", "/lastIdleGetTime",
         withCoins({})},
        {"float at the 64-bit edge", "{" + coins + R"(,"lastIdleGetTime":9.223372036854775807e18})",
         "/lastIdleGetTime", withCoins({})},
        {"beyond 32 bits", "{" + coins + R"(,"playerRank":4294967296})", "/playerRank", withCoins({})},
        {"fraction for an int", "{" + coins + R"(,"playerRank":1.5})", "/playerRank", withCoins({})},
        {"null record", "{" + coins + R"(,"tutoData":null})", "/tutoData", withCoins({})},
        {"bool as string", "{" + coins + R"(,"musicEnabled":"false"})", "/musicEnabled", withCoins({})},
        {"null inventory", R"({"inventory":null,"playerRank":7})", "/inventory",
         [] {
             SavedData d;
             d.playerRank = 7;
             return d;
         }()},
        {"duplicate dictionary key",
         R"({"inventory":{"keys":[{"type":0,"id":""},{"type":0,"id":""}],"values":[33,2]}})",
         "/inventory/keys/1", withCoins({})},
        {"values without keys", R"({"inventory":{"values":[1]},"playerRank":7})", "/inventory",
         [] {
             SavedData d;
             d.playerRank = 7;
             return d;
         }()},
        {"bad key record", R"({"inventory":{"keys":[5,{"type":0,"id":""}],"values":[1,33]}})",
         "/inventory/keys/0", withCoins({})},
        {"bad list entry", "{" + coins + R"(,"levelsData":[{"score":1},7]})", "/levelsData/1",
         [&] {
             SavedData d = withCoins({});
             d.levelsData = {scored, LevelsData{}};
             return d;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& b : Backups()) {
            fs::remove(b);
        }
        WriteAll(SavePath(), c.text);
        auto* again = scene.CreateObject("again")->AddComponent<SavedDataController>();
        again->dataPath = "save.json";
        LogCapture log;
        EXPECT_EQ(again->SavedData(), c.expected);
        EXPECT_EQ(log.Count(LogLevel::Error, "Cannot load " + SavePath() + ": " + c.path), 1);
        EXPECT_EQ(log.Count(LogLevel::Warning, "Unreadable save file kept as"), 1);
        ASSERT_EQ(Backups().size(), 1u);
        EXPECT_EQ(ReadAll(Backups()[0]), c.text);
        EXPECT_EQ(ReadAll(SavePath()), PersitantDataUtils::SerializeRecord(c.expected));
    }
}

// Counts outside what a game can reach are read into range, one warning naming each, and the
// file is not set aside (nothing was lost).
TEST_F(SaveControllerTest, SavedCountsAreReadIntoTheirRanges) {
    const std::string text =
        R"({"inventory":{"keys":[{"type":11,"id":""},{"type":0,"id":""},{"type":20,"id":"dmg"},)"
        R"({"type":20,"id":"hp"},{"type":10,"id":""}],)"
        R"("values":[9223372036854775807,-9223372036854775808,2147483647,-1,5]}})";
    WriteAll(SavePath(), text);
    LogCapture log;
    const SavedDataInventory& inv = controller->SavedData().inventory;
    EXPECT_EQ(inv.GetCount(SavedDataTUType::LEVEL_IDX), kMaxPlayerLevel);
    EXPECT_EQ(inv.GetCount(SavedDataTUType::CURRENCY), 0);
    EXPECT_EQ(inv.GetCount(SavedDataTUType(SavedDataTUCategory::UPGRADE, "dmg")), kMaxUpgradeLevel);
    EXPECT_EQ(inv.GetCount(SavedDataTUType(SavedDataTUCategory::UPGRADE, "hp")), 0);
    EXPECT_EQ(inv.GetCount(SavedDataTUType::BEST_SCORE_DEFAULT), 5);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Saved data: /inventory count of "), 4);
    EXPECT_EQ(log.Count(LogLevel::Warning, "count of PLAYER_LEVEL is 9223372036854775807, out of 0..100000"),
              1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "count of UPGRADE \"hp\" is -1"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(Backups().empty());

    // The game's own sums on levels stop at the top of the range.
    SavedDataInventory& live = controller->SavedData().inventory;
    live.AddReward(SavedDataTUType::LEVEL_IDX, 1);
    EXPECT_EQ(live.GetCount(SavedDataTUType::LEVEL_IDX), kMaxPlayerLevel);
    live.SetCount(SavedDataTUType(SavedDataTUCategory::UPGRADE, "hp"), -3);
    EXPECT_EQ(live.GetCount(SavedDataTUType(SavedDataTUCategory::UPGRADE, "hp")), 0);

    // A player level below 0 starts the player at the first level, where a win can be recorded.
    WriteAll(SavePath(), R"({"inventory":{"keys":[{"type":11,"id":""}],"values":[-1]}})");
    auto* again = scene.CreateObject("again")->AddComponent<SavedDataController>();
    again->dataPath = "save.json";
    EXPECT_EQ(again->SavedData().inventory.GetCount(SavedDataTUType::LEVEL_IDX), 0);
    EXPECT_NE(GetOrCreateLevelsData(
                  again->SavedData().levelsData,
                  static_cast<int>(again->SavedData().inventory.GetCount(SavedDataTUType::LEVEL_IDX))),
              nullptr);
}

// A save interrupted by a kill leaves its temporary; the next start removes those, and only
// those.
TEST_F(SaveControllerTest, TemporariesOfAnInterruptedSaveGoAtTheNextStart) {
    const std::vector<std::string> ours = {"save.json.tmp-a1B2c3", "save.json.tmp-ZZZZZZ"};
    const std::vector<std::string> others = {"save.json.tmp-abc",     "save.json.tmp-abcdefg",
                                             "other.json.tmp-a1B2c3", "save.json.tmp-a1B2c!",
                                             "save.json.bak",         "notes.txt"};
    for (const auto& name : ours) {
        WriteAll(folder.File(name), "{\"playerRank\":");
    }
    for (const auto& name : others) {
        WriteAll(folder.File(name), "x");
    }
    fs::create_directory(folder.File("save.json.tmp-dir123"));
    LogCapture log;
    controller->SavedData();
    for (const auto& name : ours) {
        EXPECT_FALSE(fs::exists(folder.File(name))) << name;
    }
    for (const auto& name : others) {
        EXPECT_TRUE(fs::exists(folder.File(name))) << name;
    }
    EXPECT_TRUE(fs::is_directory(folder.File("save.json.tmp-dir123")));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(SaveControllerTest, OnlyTheNewestFiveBackupsAreKept) {
    LogCapture log;
    // Seven broken files in quick succession must each get a backup of their own. With five kept,
    // numbers 0 and 1 are the ones removed, so the content tells whether the oldest really go
    // first.
    for (int i = 0; i < 7; ++i) {
        WriteAll(SavePath(), "broken " + std::to_string(i));
        controller->SetSavedData(SavedData{});
        auto* c = scene.CreateObject()->AddComponent<SavedDataController>();
        c->dataPath = "save.json";
        c->SavedData();
    }
    auto backups = Backups();
    ASSERT_EQ(backups.size(), 5u);
    std::vector<std::string> contents;
    for (const auto& b : backups) {
        contents.push_back(ReadAll(b));
    }
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents,
              (std::vector<std::string>{"broken 2", "broken 3", "broken 4", "broken 5", "broken 6"}));
}

TEST_F(SaveControllerTest, ReopenedControllerSeesWhatWasSaved) {
    SavedData& d = controller->SavedData();
    d.inventory.AddReward(SavedDataTUType::CURRENCY, 250);
    d.inventory.SetCount(SavedDataTUType(SavedDataTUCategory::UPGRADE, "damage"), 3);
    // Asking for index 2 in an empty list creates entries 0 to 2, so the saved list also holds two
    // default entries in front of the score.
    GetOrCreateLevelsData(d.levelsData, 2)->score = 900;
    d.playerSkins.currentId = "soldier";
    d.playerSkins.customizablesList.push_back({{"soldier", false, true}, "Soldier"});
    d.lastIdleGetTime = 638000000000000000;
    d.playerRank = 17;
    d.tutoData = {true, true};
    ASSERT_TRUE(controller->SaveData());

    // The second controller has no record in memory, so its content can come only from the file.
    // Comparing whole records also covers the large 64-bit time, which would lose digits if it
    // passed through a double.
    auto* reopened = scene.CreateObject()->AddComponent<SavedDataController>();
    reopened->dataPath = "save.json";
    EXPECT_EQ(reopened->SavedData(), d);
}

TEST_F(SaveControllerTest, ResetWritesAFreshRecordAndReplacesTheObject) {
    controller->SavedData().playerRank = 3;
    controller->SaveData();
    controller->ResetData();
    // The record is asked for again after the reset, since ResetData replaces the object and a
    // reference taken earlier must not be used.
    EXPECT_EQ(controller->SavedData().playerRank, 5000);
    EXPECT_EQ(ReadAll(SavePath()), PersitantDataUtils::SerializeRecord(SavedData{}));
}

TEST_F(SaveControllerTest, WriteFailureKeepsTheRecordAndRetriesLater) {
    {
        // A first save that has to create the record reports its failed write too.
        auto* first = scene.CreateObject()->AddComponent<SavedDataController>();
        // Saving does not create missing folders, so this path makes the write fail. The
        // controller still ends up with a usable default record.
        first->dataPath = "nowhere/save.json";
        LogCapture log;
        EXPECT_FALSE(first->SaveData());
        EXPECT_EQ(first->SavedData(), SavedData{});
    }
    controller->SavedData().playerRank = 8;
    // The record is already in memory when the path changes, so the failed save must leave the
    // rank of 8 untouched for a later try.
    controller->dataPath = "missing-folder/save.json";
    LogCapture log;
    EXPECT_FALSE(controller->SaveData());
    EXPECT_EQ(log.Count(LogLevel::Error, "Cannot save data"), 1);
    EXPECT_EQ(controller->SavedData().playerRank, 8);
    // Creating the folder is the only change before the second save, which shows that an earlier
    // failure does not block later ones.
    fs::create_directory(folder.File("missing-folder"));
    EXPECT_TRUE(controller->SaveData());
    EXPECT_NE(ReadAll(folder.File("missing-folder/save.json")).find(R"("playerRank":8)"), std::string::npos);
}

TEST_F(SaveControllerTest, FailingListenerIsLoggedAndTheSaveStillHappens) {
    int calls = 0;
    // The listener changes the record during the event, and the file must contain that change.
    // Listeners therefore have to run before the record is written.
    auto s1 = controller->onStoredPlayerDataUpdated.Subscribe([&] {
        controller->SavedData().playerRank = 77;
        ++calls;
    });
    // The exception must stop neither the save nor reach the caller; it ends up as one logged
    // error.
    auto s2 = controller->onStoredPlayerDataUpdated.Subscribe([] { throw std::runtime_error("boom"); });
    LogCapture log;
    EXPECT_TRUE(controller->SaveData());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "boom"), 1);
    EXPECT_NE(ReadAll(SavePath()).find(R"("playerRank":77)"), std::string::npos);
}

TEST_F(SaveControllerTest, DeferredSaveWritesOnceAfterTheFrame) {
    controller->SavedData().playerRank = 9;
    // Two requests must lead to one save. The listener is added after them and still hears it, so
    // nothing was saved at the time of the request. The second frame shows that the request is
    // cleared once served.
    controller->NeedSave();
    controller->NeedSave();
    int saves = 0;
    auto s = controller->onStoredPlayerDataUpdated.Subscribe([&] { ++saves; });
    scene.Frame(1.0 / 60.0);
    scene.Frame(1.0 / 60.0);
    EXPECT_EQ(saves, 1);
    EXPECT_NE(ReadAll(SavePath()).find(R"("playerRank":9)"), std::string::npos);
}

TEST(PersitantDataUtilsTest, RemoveDataOfAMissingFileDoesNothing) {
    test::TempFolder folder;
    PersitantDataUtils::SetPersistentDataPath(folder.path());
    LogCapture log;
    PersitantDataUtils::RemoveData("nothing.json");
    // The capture holds no entry of any level, so removing a file that is not there is not even
    // worth a message.
    EXPECT_EQ(log.entries().size(), 0u);

    WriteAll(folder.File("there.json"), "{}");
    PersitantDataUtils::RemoveData("there.json");
    EXPECT_FALSE(fs::exists(folder.File("there.json")));
    EXPECT_EQ(PersitantDataUtils::GetFullPersitantPath("a/b.json"), folder.path() + "/a/b.json");
}

TEST(SavedDataTest, LevelResultForIndexFourGrowsTheList) {
    std::vector<LevelsData> levels;
    // Index 4 in an empty list makes it five long, with default entries 0 to 3 in front. The
    // returned pointer leads into the vector, so it stays valid only until the list grows again.
    GetOrCreateLevelsData(levels, 4)->score = 120;
    ASSERT_EQ(levels.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(levels[i], LevelsData{});
    }
    EXPECT_EQ(levels[4].score, 120);
    EXPECT_EQ(GetOrCreateLevelsData(levels, 1), &levels[1]);
    EXPECT_EQ(levels.size(), 5u);

    LogCapture log;
    // An index below zero or above the limit gives null and an error in place of a resize. Without
    // the upper limit a wrong index could make the list grow enormously.
    EXPECT_EQ(GetOrCreateLevelsData(levels, -1), nullptr);
    EXPECT_EQ(GetOrCreateLevelsData(levels, kMaxLevelsDataIndex + 1), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Invalid level index"), 2);
}

// The written file is the format other versions read: compared byte for byte with a golden file.
TEST(SavedDataTest, WrittenFileMatchesTheGoldenFile) {
    // The values are chosen to differ from the defaults where possible and include both empty and
    // filled strings, a key with an id and a level left at zero.
    SavedData d;
    d.inventory.AddReward(SavedDataTUType::CURRENCY, 1500);
    d.inventory.SetCount(SavedDataTUType::LEVEL_IDX, 3);
    d.inventory.SetCount(SavedDataTUType(SavedDataTUCategory::UPGRADE, "fireRate"), 2);
    d.levelsData = {{100, 1}, {0, 0}, {2500, 3}};
    d.playerSkins.currentId = "skin_b";
    d.playerSkins.customizablesList = {{{"skin_a", true, true}, ""}, {{"skin_b", false, true}, "B"}};
    d.vibrationEnabled = false;
    d.lastIdleGetTime = 638400000000000000;
    d.playerRank = 42;
    d.tutoData = {true, false};
    std::string golden = ReadAll(HORDE_TEST_DATA_DIR "/save/golden_saved_data.json");
    // Serialized text has no line end, while a text file often gets one at its end, so trailing
    // line breaks are removed before the comparison.
    while (!golden.empty() && (golden.back() == '\n' || golden.back() == '\r')) {
        golden.pop_back();
    }
    EXPECT_EQ(PersitantDataUtils::SerializeRecord(d), golden);
}

} // namespace
} // namespace horde
