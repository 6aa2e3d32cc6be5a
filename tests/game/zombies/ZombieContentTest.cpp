// The default content's zombie templates load cleanly and have a full primitive body.
#include "engine/data/Record.h"
#include "game/zombies/ZombieDef.h"

#include <gtest/gtest.h>
#include <map>

namespace horde {
namespace {

// Each template starts with an empty error list, so a load error is reported against the file it
// came from. A file that cannot be read ends the whole test, because the parsed value is
// dereferenced on the next step.
TEST(ZombieContentTest, DefaultTemplatesLoadWithAWholeBody) {
    for (const char* name : {"walker", "runner", "brute"}) {
        engine::data::LoadErrors errors;
        const std::string file = std::string(HORDE_CONTENT_DIR) + "/zombies/" + name + ".json";
        auto json = engine::data::ReadJsonFile(file, errors);
        ASSERT_TRUE(json.has_value()) << file;
        const ZombieDef def = engine::data::Load<ZombieDef>(*json, file, errors);
        for (const auto& e : errors) {
            ADD_FAILURE() << e.ToString();
        }
        EXPECT_TRUE(ValidateZombieDef(def).empty()) << name;
        std::map<ZombieBodyPartType, int> kinds;
        for (const ZombieBodyPartDef& p : def.bodyParts) {
            // Indexing the map creates a missing kind with count 0, so a template without a head
            // fails below as 0 against 1.
            ++kinds[p.type];
        }
        EXPECT_EQ(kinds[ZombieBodyPartType::HEAD], 1) << name;
        EXPECT_EQ(kinds[ZombieBodyPartType::BODY], 1) << name;
        EXPECT_EQ(kinds[ZombieBodyPartType::ARM], 2) << name;
        EXPECT_EQ(kinds[ZombieBodyPartType::LEG], 2) << name;
        EXPECT_LT(def.stopDistance, def.attack.attackDistance) << name << " must stand within its reach";
    }
}

TEST(ZombieContentTest, ValidationNamesTheProblems) {
    ZombieDef def;
    def.initHp = 0;
    def.randomScaleMinMax = {1.2f, 1.0f};
    def.scoreValue = -3.0f;
    def.bodyParts.push_back({.name = "Flat", .shape = BodyPartShape::Box, .size = {0.2f, 0.0f, 0.2f}});
    const auto problems = ValidateZombieDef(def);
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_NE(problems[1].find("scoreValue"), std::string::npos);
    EXPECT_NE(problems[3].find("\"Flat\""), std::string::npos);
}

} // namespace
} // namespace horde
