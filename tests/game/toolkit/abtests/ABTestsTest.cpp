#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/testing/TempFolder.h"
#include "game/toolkit/abtests/ABFeaturesController.h"
#include "game/toolkit/storage/Preferences.h"

#include <gtest/gtest.h>

namespace VARN::Toolkit::ABTests {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// The chance applies to each cohort, the implicit Control included: Control covers 0 to 0.3, A
// reaches 0.6 and B 0.9. The remaining 0.1 belongs to no cohort and yields an empty name.
ABCohortsDef TwoCohorts() {
    return {0.3f, {"A", "B"}};
}

TEST(CohortDrawTest, RunningSumOfChancesPicksTheCohort) {
    // The values sit well inside their bands, so rounding of the float chance 0.3f cannot tip a
    // case. For example, 0.5 is past Control's 0.3 but below 0.6, hence A, while 0.95 is past the
    // last sum.
    const std::pair<double, const char*> cases[] = {
        {0.0, "Control"}, {0.25, "Control"}, {0.5, "A"}, {0.85, "B"}, {0.95, ""},
    };
    for (const auto& [u, expected] : cases) {
        EXPECT_EQ(ToolkitABCohortProvider::CohortForValue(u, TwoCohorts()), expected) << u;
    }
    // With a default table even a low value such as 0.1 gets no cohort, not even Control.
    EXPECT_EQ(ToolkitABCohortProvider::CohortForValue(0.1, ABCohortsDef{}), "");
}

TEST(CohortDrawTest, SameSeedSameCohortAndEveryCohortIsReached) {
    std::map<std::string, int> seen;
    for (uint64_t seed = 0; seed < 200; ++seed) {
        Random a(seed), b(seed);
        LogCapture log;
        std::string first = ToolkitABCohortProvider::DrawRandomCohort(a, TwoCohorts());
        EXPECT_EQ(first, ToolkitABCohortProvider::DrawRandomCohort(b, TwoCohorts()));
        EXPECT_EQ(log.Count(LogLevel::Debug, "Draw cohort result : " + first), 2);
        ++seen[first];
    }
    EXPECT_EQ(seen.size(), 4u); // Control, A, B and the empty draw
}

class CohortProviderTest : public ::testing::Test {
protected:
    // The cohort table and the delegates must be in place before the first GetPlayerCohort call.
    // Control and A at 0.5 each fill the whole range, so a draw here does not come out empty. The
    // provider belongs to the scene, and the tests call it only while its prefs object is alive.
    ToolkitABCohortProvider* NewProvider(IPreferences& prefs, uint64_t seed) {
        auto* p = scene.CreateObject("ab")->AddComponent<ToolkitABCohortProvider>(seed);
        p->cohortsDef = {0.5f, {"A"}};
        SetupWithPreferences(*p, prefs);
        return p;
    }
    horde::test::TempFolder folder;
    engine::Scene scene;
};

TEST_F(CohortProviderTest, CohortIsDrawnOnceAndKeptAcrossRestarts) {
    std::string first;
    {
        JsonFilePreferences prefs(folder.File("prefs.json"));
        auto* p = NewProvider(prefs, 7);
        LogCapture log;
        first = p->GetPlayerCohort();
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(log.Count(LogLevel::Debug, "Saved cohort was : "), 1);
        EXPECT_EQ(log.Count(LogLevel::Debug, "New cohort " + first + " set"), 1);
        EXPECT_EQ(p->GetPlayerCohort(), first);
        EXPECT_EQ(log.Count(LogLevel::Debug, "Draw cohort result"), 1);
    }
    // A restart: new preferences object over the same file, a generator that would draw otherwise.
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        JsonFilePreferences prefs(folder.File("prefs.json"));
        EXPECT_EQ(prefs.GetString(kCohortPreferenceKey), first);
        auto* p = NewProvider(prefs, seed);
        LogCapture log;
        EXPECT_EQ(p->GetPlayerCohort(), first);
        EXPECT_EQ(log.Count(LogLevel::Debug, "Saved cohort was : " + first), 1);
        EXPECT_EQ(log.Count(LogLevel::Debug, "Draw cohort result"), 0);
    }
}

TEST_F(CohortProviderTest, MissingDelegatesAreErrors) {
    // No setup call on purpose, so neither the read nor the save delegate exists.
    auto* p = scene.CreateObject()->AddComponent<ToolkitABCohortProvider>(1u);
    LogCapture log;
    EXPECT_EQ(p->GetPlayerCohort(), "");
    p->SetPlayerCohort("A");
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "Please call setup of ToolkitABCohortProvider with a valid getSavedCohortDelegate"),
              1);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "Please call setup of ToolkitABCohortProvider with a valid set saveCohortDelegate"),
              1);
    // A cohort that could not be saved is not kept in memory either, so the provider still has no
    // current cohort.
    EXPECT_FALSE(p->currentCohort().has_value());
    p->cohortsDef = TwoCohorts();
    // Control comes first although the table does not list it; the others follow in table order.
    EXPECT_EQ(p->GetAvailableCohorts(), (std::vector<std::string>{"Control", "A", "B"}));
}

// A file that cannot be parsed must not block the player: its text is kept beside it under the
// .corrupt name, and the object starts with no keys.
TEST_F(CohortProviderTest, UnreadablePreferencesStartEmptyAndAreKept) {
    horde::test::WriteAll(folder.File("prefs.json"), "{not json");
    LogCapture log;
    JsonFilePreferences prefs(folder.File("prefs.json"));
    EXPECT_EQ(log.Count(LogLevel::Error, "Unreadable preferences"), 1);
    EXPECT_EQ(horde::test::ReadAll(folder.File("prefs.json.corrupt")), "{not json");
    EXPECT_FALSE(prefs.HasKey(kCohortPreferenceKey));
    prefs.SetInt("_VARN.Debug.ShowLogs", 1);
    // A second object over the same file sees the value while the first is still alive, so SetInt
    // writes to disk without a separate save call.
    EXPECT_EQ(JsonFilePreferences(folder.File("prefs.json")).GetInt("_VARN.Debug.ShowLogs"), 1);
    // A key holding a number does not answer as a string; the caller's default comes back instead.
    EXPECT_EQ(prefs.GetString("_VARN.Debug.ShowLogs", "x"), "x");
    prefs.DeleteAll();
    EXPECT_FALSE(JsonFilePreferences(folder.File("prefs.json")).HasKey("_VARN.Debug.ShowLogs"));
}

class FeaturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        provider = scene.CreateObject("ab")->AddComponent<ToolkitABCohortProvider>(1u);
        // Both delegates work on the member string instead of preferences. It is declared before
        // the scene and therefore destroyed after it, so it outlives the provider that uses it.
        provider->Setup([this] { return stored; }, [this](const std::string& c) { stored = c; });
        features = scene.CreateObject("features")->AddComponent<ABFeaturesController>();
        features->cohortProvider = engine::Handle<IABCohortProvider>(provider);
        // One feature per rule: off unless a modifier turns it on, two modifiers for the same
        // cohort where the first wins, and a default with no modifiers at all.
        features->def.features = {
            {"bOnly", false, {{"B", true}}},
            {"notForA", true, {{"A", false}, {"A", true}}},
            {"plain", true, {}},
        };
    }
    std::string stored;
    engine::Scene scene;
    ToolkitABCohortProvider* provider = nullptr;
    ABFeaturesController* features = nullptr;
};

TEST_F(FeaturesTest, CohortModifiersSwitchFeatures) {
    struct Case {
        const char* cohort;
        bool bOnly, notForA, plain;
    };
    for (const Case& c :
         {Case{"B", true, true, true}, Case{"A", false, false, true}, Case{"Control", false, true, true}}) {
        SCOPED_TRACE(c.cohort);
        provider->SetPlayerCohort(c.cohort);
        // Passing false skips cached answers. The cohort changes on each round of the loop, so a
        // cached answer from the round before would be wrong here.
        EXPECT_EQ(features->IsFeatureActive("bOnly", false), c.bOnly);
        EXPECT_EQ(features->IsFeatureActive("notForA", false), c.notForA);
        EXPECT_EQ(features->IsFeatureActive("plain", false), c.plain);
        EXPECT_FALSE(features->IsFeatureActive("unknown", false));
    }
}

// Without the second argument an answer is cached by feature and does not react to a new cohort.
// Code that changes the cohort must call ClearCache or ask uncached.
TEST_F(FeaturesTest, CachedAnswersOutliveACohortChangeUntilCleared) {
    provider->SetPlayerCohort("B");
    EXPECT_TRUE(features->IsFeatureActive("bOnly"));
    provider->SetPlayerCohort("A");
    EXPECT_TRUE(features->IsFeatureActive("bOnly"));
    EXPECT_FALSE(features->IsFeatureActive("bOnly", false));
    features->ClearCache();
    EXPECT_FALSE(features->IsFeatureActive("bOnly"));
}

TEST(ABTablesTest, ProblemsAreWarnedWithTheKeyAndTheOutcome) {
    LogCapture log;
    ABFeaturesDef features{{
        {"x", false, {{"B", true}, {"B", false}, {"Z", true}}},
        {"x", true, {}},
        {"", true, {}},
    }};
    // Six problems, one for each warning below. Even with both A entries and Control counted, 4 ×
    // 0.2 gives only 0.8, hence the sum warning.
    EXPECT_EQ(ValidateABTables({0.2f, {"A", "B", "A"}}, features), 6);
    EXPECT_EQ(log.Count(LogLevel::Warning, "cohort \"A\" is listed twice"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "add up to less than 1"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "feature \"x\" is listed twice; the first entry decides"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "modifies cohort \"B\" twice; the first modifier decides"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "unknown cohort \"Z\"; defaultOn applies"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "feature without id"), 1);
    log.Clear();
    engine::Scene scene;
    auto* controller = scene.CreateObject()->AddComponent<ABFeaturesController>();
    // Configure validates the tables by itself, so the warning shows up again after the capture
    // was cleared.
    controller->Configure(features, {0.5f, {"B"}});
    EXPECT_EQ(log.Count(LogLevel::Warning, "feature \"x\" is listed twice"), 1);
    EXPECT_FALSE(controller->IsFeatureActive("x")); // the first entry decides; no provider means no cohort
    log.Clear();
    // A clean pair of tables: three cohorts at 0.34 make 1.02, and a sum slightly above 1 is
    // accepted. Control may be named in a modifier without being listed.
    EXPECT_EQ(ValidateABTables({0.34f, {"A", "B"}}, {{{"y", false, {{"Control", true}}}}}), 0);
}

} // namespace
} // namespace VARN::Toolkit::ABTests
