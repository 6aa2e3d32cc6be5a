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
        PersitantDataUtils::SetPersistentDataPath(folder.path());
        controller = scene.CreateObject("save")->AddComponent<SavedDataController>();
        controller->dataPath = "save.json";
    }
    std::string SavePath() const { return folder.File("save.json"); }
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

    ASSERT_TRUE(controller->SaveData());
    std::string text = ReadAll(SavePath());
    EXPECT_EQ(text.find("retiredField"), std::string::npos);
    EXPECT_NE(text.find(R"("playerRank":5000)"), std::string::npos);
}

TEST_F(SaveControllerTest, DictionaryWithMoreKeysThanValuesIsReplacedAndKeptAside) {
    const std::string broken =
        R"({"inventory":{"keys":[{"type":0,"id":""},{"type":11,"id":""},{"type":20,"id":"a"}],"values":[1,2]}})";
    WriteAll(SavePath(), broken);
    LogCapture log;
    SavedData& d = controller->SavedData();
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "there are 3 keys and 2 values after deserialization. Make sure that both key and "
                        "value types are serializable."),
              1);
    EXPECT_EQ(d, SavedData{});
    EXPECT_EQ(ReadAll(SavePath()), PersitantDataUtils::SerializeRecord(SavedData{}));
    auto backups = Backups();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(ReadAll(backups[0]), broken);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Unreadable save file kept as " + backups[0]), 1);
}

// Every kind of broken file: a logged error, the file kept aside, a fresh record in memory and
// on disk.
TEST_F(SaveControllerTest, UnreadableFilesGiveAFreshRecord) {
    const std::string big(PersitantDataUtils::kMaxSaveFileBytes + 1, ' ');
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"truncated", R"({"inventory":{"keys":[],"values":[]},"playerRank":12)"},
        {"not json", "hello"},
        {"array root", "[1,2,3]"},
        {"string for a number", R"({"playerRank":"12"})"},
        {"beyond 64 bits", R"({"lastIdleGetTime":99999999999999999999})"},
        {"float at the 64-bit edge", R"({"lastIdleGetTime":9.223372036854775807e18})"},
        {"beyond a double", R"({"playerRank":-21e748923})"},
        {"beyond 32 bits", R"({"playerRank":4294967296})"},
        {"fraction for an int", R"({"playerRank":1.5})"},
        {"null record", R"({"tutoData":null})"},
        {"null inventory", R"({"inventory":null})"},
        {"bool as string", R"({"musicEnabled":"false"})"},
        {"duplicate dictionary key",
         R"({"inventory":{"keys":[{"type":0,"id":""},{"type":0,"id":""}],"values":[1,2]}})"},
        {"values without keys", R"({"inventory":{"values":[1]}})"},
        {"bad key record", R"({"inventory":{"keys":[5],"values":[1]}})"},
        {"bad list entry", R"({"levelsData":[{"score":1},7]})"},
        {"invalid utf-8", std::string("{\"playerSkins\":{\"currentId\":\"\xff\"}}")},
        {"huge", "{\"playerRank\":1" + big + "}"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        WriteAll(SavePath(), text);
        controller->SetSavedData(SavedData{});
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

TEST_F(SaveControllerTest, OnlyTheNewestFiveBackupsAreKept) {
    LogCapture log;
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
    GetOrCreateLevelsData(d.levelsData, 2)->score = 900;
    d.playerSkins.currentId = "soldier";
    d.playerSkins.customizablesList.push_back({{"soldier", false, true}, "Soldier"});
    d.lastIdleGetTime = 638000000000000000;
    d.playerRank = 17;
    d.tutoData = {true, true};
    ASSERT_TRUE(controller->SaveData());

    auto* reopened = scene.CreateObject()->AddComponent<SavedDataController>();
    reopened->dataPath = "save.json";
    EXPECT_EQ(reopened->SavedData(), d);
}

TEST_F(SaveControllerTest, ResetWritesAFreshRecordAndReplacesTheObject) {
    controller->SavedData().playerRank = 3;
    controller->SaveData();
    controller->ResetData();
    EXPECT_EQ(controller->SavedData().playerRank, 5000);
    EXPECT_EQ(ReadAll(SavePath()), PersitantDataUtils::SerializeRecord(SavedData{}));
}

TEST_F(SaveControllerTest, WriteFailureKeepsTheRecordAndRetriesLater) {
    {
        // A first save that has to create the record reports its failed write too.
        auto* first = scene.CreateObject()->AddComponent<SavedDataController>();
        first->dataPath = "nowhere/save.json";
        LogCapture log;
        EXPECT_FALSE(first->SaveData());
        EXPECT_EQ(first->SavedData(), SavedData{});
    }
    controller->SavedData().playerRank = 8;
    controller->dataPath = "missing-folder/save.json";
    LogCapture log;
    EXPECT_FALSE(controller->SaveData());
    EXPECT_EQ(log.Count(LogLevel::Error, "Cannot save data"), 1);
    EXPECT_EQ(controller->SavedData().playerRank, 8);
    fs::create_directory(folder.File("missing-folder"));
    EXPECT_TRUE(controller->SaveData());
    EXPECT_NE(ReadAll(folder.File("missing-folder/save.json")).find(R"("playerRank":8)"), std::string::npos);
}

TEST_F(SaveControllerTest, FailingListenerIsLoggedAndTheSaveStillHappens) {
    int calls = 0;
    auto s1 = controller->onStoredPlayerDataUpdated.Subscribe([&] {
        controller->SavedData().playerRank = 77;
        ++calls;
    });
    auto s2 = controller->onStoredPlayerDataUpdated.Subscribe([] { throw std::runtime_error("boom"); });
    LogCapture log;
    EXPECT_TRUE(controller->SaveData());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "boom"), 1);
    EXPECT_NE(ReadAll(SavePath()).find(R"("playerRank":77)"), std::string::npos);
}

TEST_F(SaveControllerTest, DeferredSaveWritesOnceAfterTheFrame) {
    controller->SavedData().playerRank = 9;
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
    EXPECT_EQ(log.entries().size(), 0u);

    WriteAll(folder.File("there.json"), "{}");
    PersitantDataUtils::RemoveData("there.json");
    EXPECT_FALSE(fs::exists(folder.File("there.json")));
    EXPECT_EQ(PersitantDataUtils::GetFullPersitantPath("a/b.json"), folder.path() + "/a/b.json");
}

TEST(SavedDataTest, LevelResultForIndexFourGrowsTheList) {
    std::vector<LevelsData> levels;
    GetOrCreateLevelsData(levels, 4)->score = 120;
    ASSERT_EQ(levels.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(levels[i], LevelsData{});
    }
    EXPECT_EQ(levels[4].score, 120);
    EXPECT_EQ(GetOrCreateLevelsData(levels, 1), &levels[1]);
    EXPECT_EQ(levels.size(), 5u);

    LogCapture log;
    EXPECT_EQ(GetOrCreateLevelsData(levels, -1), nullptr);
    EXPECT_EQ(GetOrCreateLevelsData(levels, kMaxLevelsDataIndex + 1), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Invalid level index"), 2);
}

// The written file is the format other versions read: compared byte for byte with a golden file.
TEST(SavedDataTest, WrittenFileMatchesTheGoldenFile) {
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
    while (!golden.empty() && (golden.back() == '\n' || golden.back() == '\r')) {
        golden.pop_back();
    }
    EXPECT_EQ(PersitantDataUtils::SerializeRecord(d), golden);
}

} // namespace
} // namespace horde
