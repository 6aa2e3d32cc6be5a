#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/WallClock.h"
#include "game/publisher/ABFeatures.h"
#include "game/publisher/AnalyticsController.h"
#include "game/publisher/AnalyticsLog.h"
#include "game/publisher/MetaQuill.h"
#include "game/publisher/RewardedVideoPlayer.h"
#include "game/testing/TempFolder.h"
#include "game/toolkit/abtests/ABCohortProvider.h"
#include "game/toolkit/abtests/ABFeaturesController.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <utility>

namespace VARN {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::data::OrderedJson;
using horde::test::ReadAll;
using horde::test::TempFolder;
using Toolkit::ABTests::ABFeature;
using Toolkit::ABTests::ABFeaturesController;
using Toolkit::ABTests::ToolkitABCohortProvider;

// Reads a log file back as one JSON value per line, in the order written, so the tests can check
// both the content and the sequence of events.
std::vector<OrderedJson> Lines(const fs::path& file) {
    std::vector<OrderedJson> out;
    std::istringstream in(ReadAll(file.string()));
    for (std::string line; std::getline(in, line);) {
        out.push_back(OrderedJson::parse(line));
    }
    return out;
}

TEST(AnalyticsLogTest, AppendsOneLineWithItsTimeAndAnnouncesItWithout) {
    TempFolder folder;
    // The clock is fixed at 1,700,000,000 seconds after the Unix epoch, which is 2023-11-14
    // 22:13:20 UTC, the text expected in the first line. The time goes only into the file;
    // listeners get the event as it was passed in.
    engine::ManualWallClock clock(1'700'000'000);
    AnalyticsLog log(folder.path(), &clock);
    std::vector<OrderedJson> heard;
    engine::Subscription s = log.onEvent.Subscribe([&](const OrderedJson& e) { heard.push_back(e); });
    EXPECT_TRUE(log.Append({{"sdk", "publisher"}, {"event", "game_started"}}));
    EXPECT_TRUE(log.Append({{"sdk", "analytics"}, {"event", "progression"}}));
    const auto lines = Lines(log.file());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "game_started");
    EXPECT_EQ(lines[0]["utc"], "2023-11-14T22:13:20Z");
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FALSE(heard[0].contains("utc"));
}

TEST(AnalyticsLogTest, RotatesBeforeALineWouldPassTheCap) {
    TempFolder folder;
    AnalyticsLog log(folder.path(), nullptr, 100);
    const OrderedJson e = {{"event", std::string(40, 'x')}}; // 52 bytes a line
    log.Append(e);
    EXPECT_FALSE(fs::exists(log.rotatedFile()));
    log.Append(e); // 104 > 100: the first line moves aside
    EXPECT_EQ(Lines(log.file()).size(), 1u);
    EXPECT_EQ(Lines(log.rotatedFile()).size(), 1u);
    // Each further line rotates again, because 52 + 52 is over 100, and the new rotated file
    // replaces the old one. After four appends only the last two lines exist, one in each file, so
    // disk use stays bounded.
    log.Append(e);
    log.Append(e);
    EXPECT_EQ(Lines(log.file()).size(), 1u);
    EXPECT_EQ(Lines(log.rotatedFile()).size(), 1u);
    EXPECT_LE(fs::file_size(log.file()), 100u);
}

TEST(AnalyticsLogTest, AnUnwritableFolderWarnsOnceAndStillAnnounces) {
    TempFolder folder;
    const std::string blocker = folder.File("not-a-folder");
    // A plain file stands where the log expects its folder, so writing fails whatever rights the
    // test runs with. A folder made read-only would still be writable for root.
    horde::test::WriteAll(blocker, "x");
    engine::LogCapture capture;
    AnalyticsLog log(blocker, nullptr);
    int heard = 0;
    engine::Subscription s = log.onEvent.Subscribe([&](const OrderedJson&) { ++heard; });
    EXPECT_FALSE(log.Append({{"event", "a"}}));
    EXPECT_FALSE(log.Append({{"event", "b"}}));
    // Both events reach the listener although neither was written; only the return value and the
    // single warning tell of the failure.
    EXPECT_EQ(heard, 2);
    EXPECT_TRUE(log.writeFailed());
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Analytics events cannot be written to"), 1);
}

class MetaQuillTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = scene.CreateObject("Publisher");
        provider = root->AddComponent<ToolkitABCohortProvider>(uint64_t{3});
        provider->cohortsDef.cohortPercentageChance = 0.5f;
        provider->cohortsDef.cohorts = {"B"};
        features = root->AddComponent<ABFeaturesController>();
        features->cohortProvider = provider->handle<Toolkit::ABTests::IABCohortProvider>();
        quill = root->AddComponent<MetaQuill>(
            MetaQuillDef{provider->handle<ToolkitABCohortProvider>(), &prefs, &log});
        videos = root->AddComponent<HeldVideos>();
        quill->source()->SetVideoPlayer(videos->handle<RewardedVideoPlayer>());
    }
    // Rewarded videos that end when the test says; none available until it says so.
    class HeldVideos : public RewardedVideoPlayer {
    public:
        bool available = false;
        std::vector<std::string> shown;
        std::function<void(bool)> done;
        bool IsAvailable() const override { return available; }
        void Play(const std::string& placement, std::function<void(bool)> d) override {
            shown.push_back(placement);
            done = std::move(d);
        }
        void Finish(bool watched) { std::exchange(done, nullptr)(watched); }
    };
    void Table(std::vector<ABFeature> rows) {
        Toolkit::ABTests::ABFeaturesDef def;
        def.features = std::move(rows);
        features->Configure(def, provider->cohortsDef);
    }

    TempFolder folder;
    engine::LogCapture capture;
    engine::Preferences prefs{folder.File("prefs.json")};
    AnalyticsLog log{folder.path(), nullptr};
    engine::Scene scene;
    engine::GameObject* root = nullptr;
    ToolkitABCohortProvider* provider = nullptr;
    ABFeaturesController* features = nullptr;
    MetaQuill* quill = nullptr;
    HeldVideos* videos = nullptr;
};

// Even with the feature switched on no video is shown, and the callback gets false. The result is
// checked right after the call, so the callback must run before the call returns and exactly once;
// a caller waiting for it would otherwise hang or act twice.
TEST_F(MetaQuillTest, RewardedVideoCallsBackOnceWithFalseBeforeReturning) {
    Table({{ABFeatures::Ads_Rewarded, true, {}}});
    std::vector<bool> calls;
    quill->ShowRewardedVideo([&](bool ok) { calls.push_back(ok); }, "test");
    EXPECT_EQ(calls, std::vector<bool>{false});
    int done = 0;
    quill->ShowInterstitial([&] { ++done; });
    EXPECT_EQ(done, 1);
    std::vector<bool> gdpr;
    quill->RequestGdprApplicability([&](bool applies) { gdpr.push_back(applies); });
    EXPECT_EQ(gdpr, std::vector<bool>{false});
    quill->ShowGDPRSettings();
    EXPECT_EQ(capture.Count(LogLevel::Error,
                            "VARN::QuilletAdapter : Trying to show GDPR settings is not supported."),
              1);
}

TEST_F(MetaQuillTest, RewardedAvailabilityFollowsTheFeatureForTheCohort) {
    EXPECT_FALSE(quill->IsRewardedVideoAvailable()); // no row in the table
    Table({{ABFeatures::Ads_Rewarded, false, {{"B", true}}}});
    quill->SetPlayerCohort("Control");
    EXPECT_FALSE(quill->IsRewardedVideoAvailable());
    quill->SetPlayerCohort("B");
    features->ClearCache();
    EXPECT_FALSE(quill->IsRewardedVideoAvailable()) << "the player has no video to show";
    EXPECT_FALSE(quill->source()->IsRewardedVideoAvailable());
    videos->available = true;
    EXPECT_TRUE(quill->IsRewardedVideoAvailable());
    videos->available = false; // a device without rewarded videos
    EXPECT_FALSE(quill->IsRewardedVideoAvailable());
}

TEST_F(MetaQuillTest, TheVideoPlayerAnswersWhenItsVideoEndsAndOnlyThen) {
    Table({{ABFeatures::Ads_Rewarded, true, {}}});
    videos->available = true;
    std::vector<bool> calls;
    quill->ShowRewardedVideo([&](bool ok) { calls.push_back(ok); }, "Revive");
    EXPECT_TRUE(calls.empty()) << "the video is showing";
    ASSERT_EQ(videos->shown.size(), 1u);
    EXPECT_EQ(videos->shown[0], "Revive");
    videos->Finish(true);
    EXPECT_EQ(calls, std::vector<bool>{true});
    videos->available = false;
    quill->ShowRewardedVideo([&](bool ok) { calls.push_back(ok); }, "idle");
    EXPECT_EQ(calls, (std::vector<bool>{true, false})) << "none available: not watched, at once";
    EXPECT_EQ(videos->shown.size(), 1u);
}

TEST_F(MetaQuillTest, CohortIsStoredInThePreferenceAndReadBackByANewAdapter) {
    quill->SetPlayerCohort("B");
    EXPECT_EQ(prefs.GetString("Varn_QuilletAdapter_Current_Cohort"), "B");
    // A second Preferences object reads the same file from disk, which proves that setting the
    // cohort saved it and did not only change the value in memory.
    engine::Preferences reread(folder.File("prefs.json"));
    EXPECT_EQ(reread.GetString("Varn_QuilletAdapter_Current_Cohort"), "B");
    EXPECT_EQ(quill->GetAbTests(), (std::vector<std::string>{"Control", "B"}));

    QuilletAdapter again(provider->handle<ToolkitABCohortProvider>(), &reread, nullptr);
    EXPECT_EQ(again.GetPlayerCohort(), "B");
    // A reset forgets the cohort: the next query draws and stores a new one.
    again.SetPlayerCohort("");
    EXPECT_FALSE(provider->currentCohort().has_value());
    const std::string drawn = again.GetPlayerCohort();
    // The fallback text "unset" makes a missing entry differ from any cohort that was drawn, so
    // this fails if the new cohort was not stored.
    EXPECT_EQ(reread.GetString("Varn_QuilletAdapter_Current_Cohort", "unset"), drawn);
}

TEST_F(MetaQuillTest, AStoredCohortMissingFromTheTableWarnsAndKeepsTheDefaults) {
    Table({{ABFeatures::Ads_Rewarded, false, {{"B", true}}}});
    // The stored cohort is in neither the provider's list nor the feature row. It is kept as the
    // player's cohort, but the feature falls back to its default of false and not to B's true.
    prefs.SetString("Varn_QuilletAdapter_Current_Cohort", "Retired");
    QuilletAdapter again(provider->handle<ToolkitABCohortProvider>(), &prefs, nullptr);
    EXPECT_EQ(again.GetPlayerCohort(), "Retired");
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Cohort Retired is not in the cohort table"), 1);
    EXPECT_FALSE(quill->IsRewardedVideoAvailable());
    EXPECT_EQ(prefs.GetString("Varn_QuilletAdapter_Current_Cohort"), "Retired"); // nothing lost
}

TEST_F(MetaQuillTest, GameEventsReachThePublisherThenTheAnalyticsSdk) {
    quill->OnGameStarted("level_2", {});
    quill->OnGameFinished(false, 42.9f, "level_2", {});
    const auto lines = Lines(log.file());
    // Two calls give five lines: the build line comes first, then each call writes the publisher's
    // event followed by the analytics one. The score of 42.9 is cut to 42, and a level not
    // completed becomes the status Fail.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["event"], "build");
    EXPECT_EQ(lines[0]["build"], "0.1");
    EXPECT_EQ(lines[1]["event"], "game_started");
    EXPECT_EQ(lines[1]["level"], "level_2");
    EXPECT_EQ(lines[2]["status"], "Start");
    EXPECT_EQ(lines[2]["progression"], "game");
    EXPECT_EQ(lines[3]["levelComplete"], false);
    EXPECT_EQ(lines[4]["status"], "Fail");
    EXPECT_EQ(lines[4]["score"], 42);
}

TEST_F(MetaQuillTest, ASecondGatewayWarnsAndTheFirstStaysTheInstance) {
    // This gateway is added without a definition and still gets a source of its own, so calls on
    // it have something to go to.
    auto* second = scene.CreateObject("Other")->AddComponent<MetaQuill>();
    EXPECT_EQ(capture.Count(LogLevel::Warning, "There is more than one instance of type MetaQuill"), 1);
    EXPECT_EQ(MetaQuill::Instance(), quill);
    EXPECT_NE(second->source(), nullptr);
}

// Indexes count from zero and the reported names from one, so index 9 becomes level_10.
TEST(AnalyticsControllerTest, LevelIndexZeroIsReportedAsLevelOne) {
    EXPECT_EQ(horde::AnalyticsController::LevelNumber(0), "level_1");
    EXPECT_EQ(horde::AnalyticsController::LevelNumber(9), "level_10");
}

} // namespace
} // namespace VARN
