// Reading tutorial scripts: the shipped one, and a script with unknown names.
#include "game/tuto/TutoDef.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace horde {
namespace {

// A name the loader doesn't know costs the script as little as possible. An unknown action is
// dropped from its list, while an unknown condition drops the whole step.
TEST(TutoDefLoad, UnknownActionsAndConditionsAreLeftOutWithOneWarningEach) {
    engine::LogCapture log;
    const auto json = engine::data::Json::parse(R"({"steps": [
        {"id": "move", "validateCondition": "TVC_MOVE_TO_TARGET",
         "startActions": [{"action": "TA_DANCE"}, {"action": "TA_SET_MSG", "actionData": "tuto_move"}]},
        {"id": "fly", "validateCondition": "TVC_FLY", "startActions": [{"action": "TA_SET_MSG"}]},
        {"id": "kill", "validateCondition": "TVC_KILL", "leaveActions": [{"action": "TA_JUMP"}]}
    ]})");
    engine::data::LoadErrors errors;
    const TutoDef def = LoadTutoDefJson(json, "tuto/bad.json", errors);
    // Unknown names leave the error list empty, so a caller that looks at errors alone won't
    // notice them.
    EXPECT_TRUE(errors.empty());
    // "fly" goes together with its valid TA_SET_MSG, so "kill", third in the script, ends up at
    // index 1.
    ASSERT_EQ(def.steps.size(), 2u);
    EXPECT_EQ(def.steps[0].id, "move");
    ASSERT_EQ(def.steps[0].startActions.size(), 1u);
    EXPECT_EQ(def.steps[0].startActions[0].actionData, "tuto_move");
    EXPECT_EQ(def.steps[1].id, "kill");
    EXPECT_TRUE(def.steps[1].leaveActions.empty());
    // The path appears in the warnings for TA_DANCE, TVC_FLY and TA_JUMP, which gives the total of
    // 3. The checks below pin one warning to each cause.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "tuto/bad.json"), 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "TA_DANCE"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "step fly has an unknown condition \"TVC_FLY\""), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "TA_JUMP"), 1);
}

TEST(TutoDefLoad, WrongTypesAndMissingFilesAreErrors) {
    engine::LogCapture log;
    engine::data::LoadErrors errors;
    const TutoDef def =
        LoadTutoDefJson(engine::data::Json::parse(R"({"steps": [{"id": 3}]})"), "t.json", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].path, "/steps/0/id");
    // Emptied so that the last check can pass only on an error raised by the missing file.
    errors.clear();
    EXPECT_TRUE(LoadTutoDef("no/such/tuto.json", errors).steps.empty());
    EXPECT_FALSE(errors.empty());
}

TEST(TutoDefLoad, TheShippedScriptLoadsCleanly) {
    engine::LogCapture log;
    engine::data::LoadErrors errors;
    const TutoDef def = LoadTutoDef(HORDE_CONTENT_DIR "/tuto/tuto.json", errors);
    for (const auto& e : errors) {
        ADD_FAILURE() << e.ToString();
    }
    // A misspelt action in the shipped script would raise a warning and no error, so the loop
    // above would miss it.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    ASSERT_FALSE(def.steps.empty());
    EXPECT_EQ(def.steps.back().validateCondition, TutoStepValidateConditionType::TVC_DURATION);
}

} // namespace
} // namespace horde
