#include "game/core/CoreDef.h"

#include "engine/data/Record.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/ContentLoader.h"
#include "game/core/CoreBehaviour.h"
#include "game/core/DataCurve.h"

#include <gtest/gtest.h>
#include <limits>

namespace horde::test {
namespace {

// Counts 3, 2 and 5 cover indices 0-2, 3-4 and 5-9. Index 10 and beyond stay on the last entry,
// and -1 falls back to the first.
TEST(CoreDefGetLevel, IndicesMapOntoConsecutiveRangesAndThenTheLastEntry) {
    CoreDef def;
    for (int count : {3, 2, 5}) {
        LevelDef l;
        l.levelCount = count;
        // The multiplier doubles as an identity tag, which works because the three counts differ.
        l.zombiesHpMult = static_cast<float>(count);
        def.progression.levels.push_back(l);
    }
    const struct {
        long long index;
        float entry; // identified by its zombiesHpMult
    } cases[] = {{0, 3}, {2, 3}, {3, 2}, {4, 2}, {5, 5}, {9, 5}, {10, 5}, {1000000, 5}, {-1, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(def.GetLevel(c.index).zombiesHpMult, c.entry) << "index " << c.index;
    }
}

TEST(CoreDefGetLevel, EntriesWithoutLevelsAreSkippedUnlessLastAndAnEmptyCatalogueIsReported) {
    CoreDef def;
    def.progression.levels.resize(3);
    def.progression.levels[0].levelCount = 2;
    def.progression.levels[1].levelCount = 0;
    def.progression.levels[2].levelCount = 0;
    // Comparing addresses proves that GetLevel returns the stored entry itself and not a copy.
    EXPECT_EQ(&def.GetLevel(1), &def.progression.levels[0]);
    // Entry 0 uses up indices 0 and 1 and entry 1 covers none, so index 2 reaches the last entry
    // even though its own count is zero.
    EXPECT_EQ(&def.GetLevel(2), &def.progression.levels[2]);

    engine::LogCapture log;
    CoreDef empty;
    // An empty catalogue still yields a usable level, one without waves, so callers get a valid
    // reference along with the logged error.
    EXPECT_TRUE(empty.GetLevel(0).waves.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no level"), 1);
}

TEST(DataCurve, EvaluatesStepsAndExtrapolatesPastTheEnd) {
    const DataCurve c{{10, 20}, 2.0f};
    EXPECT_FLOAT_EQ(c.Evaluate(5), 0.5f);
    EXPECT_FLOAT_EQ(c.Evaluate(10), 1.0f);
    // The listed steps use up 30. The next step is the last one times the factor, 20 * 2 = 40, so
    // the remaining 5 adds 5/40 = 0.125 to the two completed steps.
    EXPECT_FLOAT_EQ(c.Evaluate(35), 2.125f);
    EXPECT_FLOAT_EQ(c.GetStepCumul(0), 10.0f);
    // Step indices start at zero and the sum includes the indexed step: 10 + 20 + 40 + 80 = 150.
    EXPECT_FLOAT_EQ(c.GetStepCumul(3), 150.0f);
    EXPECT_FLOAT_EQ(c.GetStepNoCumul(1), 20.0f);
    EXPECT_FLOAT_EQ(c.GetStepNoCumul(3), 80.0f);
}

TEST(DataCurve, DegenerateCurvesSaturateInsteadOfLooping) {
    const DataCurve empty{};
    EXPECT_FLOAT_EQ(empty.Evaluate(123.0f), 0.0f);
    EXPECT_FLOAT_EQ(empty.GetStepCumul(4), 0.0f);
    EXPECT_FLOAT_EQ(empty.GetStepNoCumul(4), 0.0f);
    const DataCurve endsWithZero{{10, 0}, 2.0f};
    // Multiplying a zero step gives zero again, so extrapolation could never use up the rest of
    // the input; the result stops at the two listed steps.
    EXPECT_FLOAT_EQ(endsWithZero.Evaluate(1000.0f), 2.0f);
    const DataCurve flat{{10}, 1.0f};
    // A factor of 1 repeats the same step without end: 25 / 10 = 2.5.
    EXPECT_FLOAT_EQ(flat.Evaluate(25.0f), 2.5f);
    // Only a positive result is required here; what matters is that the call returns at all for an
    // infinite input.
    EXPECT_GT(flat.Evaluate(std::numeric_limits<float>::infinity()), 0.0f);
    EXPECT_FLOAT_EQ(flat.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(CoreRecords, LoadFromJsonWithDefaultsAndEveryErrorReported) {
    const auto j = engine::data::Json::parse(R"({
        "sectionEndingDuration": 2,
        "progression": {
            "defaultFlowType": "Sideways",
            "levels": [{"levelCount": 3, "waves": [{"forcedFlowType": "FixedCount", "zombieCount": 1.5}]}]
        },
        "teams": [{"material": "blue", "colour": 1}]
    })");
    engine::data::LoadErrors errors;
    CoreDef def = engine::data::Load<CoreDef>(j, "core.json", errors);
    EXPECT_FLOAT_EQ(def.sectionEndingDuration, 2.0f);
    // This duration and the next are absent from the JSON, so they show the record's defaults.
    EXPECT_FLOAT_EQ(def.sectionTransitionDuration, 1.0f);
    EXPECT_FLOAT_EQ(def.maxReviveDuration, 5.0f);
    EXPECT_TRUE(def.progression.replaySameLevelsAfterGameOver);
    // "Sideways" is no known flow type, so the field ends up as Continuous and the error is listed
    // below.
    EXPECT_EQ(def.progression.defaultFlowType, ZombieSpawnFlowType::Continuous);
    ASSERT_EQ(def.progression.levels.size(), 1u);
    EXPECT_EQ(def.progression.levels[0].waves[0].forcedFlowType, ZombieSpawnFlowType::FixedCount);
    std::vector<std::string> paths;
    for (const auto& e : errors) {
        paths.push_back(e.path);
    }
    // The comparison fixes the order as well as the content: the unknown team key comes first,
    // although teams follow progression in the JSON.
    EXPECT_EQ(paths, (std::vector<std::string>{"/teams/0/colour", "/progression/defaultFlowType",
                                               "/progression/levels/0/waves/0/zombieCount"}));
}

TEST(CoreRecords, TheShippedContentLoadsWithoutErrors) {
    engine::data::LoadErrors errors;
    auto content = LoadGameContent(HORDE_CONTENT_DIR, errors);
    for (const auto& e : errors) {
        ADD_FAILURE() << e.ToString();
    }
    ASSERT_FALSE(content->core.progression.levels.empty());
    for (const WaveDef& w : content->core.progression.levels[0].waves) {
        // Loading must also have turned each wave's goal name into a pointer; this is checked for
        // the first level only.
        EXPECT_NE(w.forcedGoalAsset, nullptr);
    }
}

TEST(CoreRecords, GoalFilesNeedAKnownType) {
    struct Case {
        const char* json;
        const char* path;
    };
    for (const Case& c : {Case{R"({"duration": 3})", "/type"}, Case{R"({"type": "GoalDance"})", "/type"},
                          Case{R"({"type": "GoalTimer", "duration": "soon"})", "/duration"}}) {
        // A fresh list per case keeps the count at exactly one error.
        engine::data::LoadErrors errors;
        LoadGoal(engine::data::Json::parse(c.json), "g.json", errors);
        // Has to be fatal, since the next line indexes the first error.
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_EQ(errors[0].path, c.path);
    }
    engine::data::LoadErrors errors;
    auto goal = LoadGoal(engine::data::Json::parse(R"({"type": "GoalKillCount", "countTarget": 4})"),
                         "g.json", errors);
    // Confirms the concrete type first, which makes the unchecked cast below valid.
    ASSERT_NE(dynamic_cast<GoalKillCount*>(goal.get()), nullptr);
    EXPECT_EQ(static_cast<GoalKillCount&>(*goal).countTarget, 4);
}

TEST(CoreRecords, UnresolvableNamesAndMissingGoalsAreReportedWithTheirPaths) {
    GameContent content;
    auto& prog = content.core.progression;
    prog.sections = {"nowhere"};
    // The second level keeps no waves and is expected to be reported twice, once for its wave list
    // and once for the level itself.
    prog.levels.resize(2);
    prog.levels[0].waves.resize(1); // no forced goal and no goal list
    prog.levels[0].waves[0].forcedSection = "gone";
    engine::data::LoadErrors errors;
    ResolveContent(content, "core.json", errors);
    std::vector<std::string> paths;
    for (const auto& e : errors) {
        paths.push_back(e.path);
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"/progression/sections/0",
                                               "/progression/levels/0/waves/0/forcedSection",
                                               "/progression/levels/0/waves/0/forcedGoal",
                                               "/progression/levels/1/waves", "/progression/levels/1"}));
}

TEST(CoreRecords, ScoringValuesThatCouldOnlyBreakTheScoreAndUnreachableStarsAreReported) {
    GameContent content;
    content.core.progression.levels.resize(1);
    content.core.progression.levels[0].waves.resize(1);
    content.core.progression.levels[0].waves[0].forcedGoal = "g";
    content.goals["g"] = std::make_unique<GoalWaveEnd>();
    content.core.score.headshotBonus = -1.0f;
    content.core.score.comboStep = std::numeric_limits<float>::quiet_NaN();
    content.core.score.comboMaxMultiplier = 0.5f;
    engine::data::LoadErrors errors;
    ResolveContent(content, "core.json", errors);
    std::vector<std::string> paths;
    for (const auto& e : errors) {
        if (e.path.rfind("/score/", 0) == 0) {
            paths.push_back(e.path);
        }
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"/score/headshotBonus", "/score/comboStep",
                                               "/score/comboMaxMultiplier"}));

    SectionDef section;
    section.spawnPositions.resize(1);
    section.starsRatios = {0.5f, 1.2f, std::numeric_limits<float>::quiet_NaN()};
    engine::data::LoadErrors starErrors;
    ValidateSection(section, "sections/arena.json", starErrors);
    ASSERT_EQ(starErrors.size(), 2u);
    EXPECT_EQ(starErrors[0].file, "sections/arena.json");
    EXPECT_EQ(starErrors[0].path, "/starsRatios/1");
    EXPECT_NE(starErrors[0].message.find("can never be met"), std::string::npos);
    EXPECT_EQ(starErrors[1].path, "/starsRatios/2");
}

TEST(CoreBehaviour, FindsTheNearestProviderAndReportsItsAbsence) {
    engine::Scene scene;
    CoreDef outer, inner;
    engine::GameObject* root = scene.CreateObject("Root");
    root->AddComponent<CoreDefProvider>(&outer);
    engine::GameObject* mid = scene.CreateObject("Mid", root);
    mid->AddComponent<CoreDefProvider>(&inner);
    auto* deep = scene.CreateObject("Deep", mid)->AddComponent<CoreBehaviour>();
    EXPECT_EQ(deep->GetCoreDef(), &inner);
    // From here the nearest provider up the tree would be the outer one, so getting the inner one
    // again shows that the lookup is not repeated after a move.
    deep->gameObject().SetParent(root);
    EXPECT_EQ(deep->GetCoreDef(), &inner) << "the first answer is cached";

    engine::LogCapture log;
    auto* orphan = scene.CreateObject("Orphan")->AddComponent<CoreBehaviour>();
    EXPECT_EQ(orphan->GetCoreDef(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Object Orphan is a CoreBehaviour but not a child of a "
                                                 "CoreDefProvider and cannot get a CoreDef reference"),
              1);
}

} // namespace
} // namespace horde::test
