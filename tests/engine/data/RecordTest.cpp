/*
 * Checks that plain structs are saved to JSON and loaded from it through one visit function per
 * type. The sample records cover nesting, inheritance, enums, optionals, maps, arrays and vector
 * types. Text goes through ParseJson or ReadJsonFile to a JSON value and then through Load to a
 * record. Problems are appended to a LoadErrors list that the caller passes along, each with a
 * file, a JSON path and a message, while loading carries on with the other fields.
 */
#include "engine/data/Record.h"

#include <gtest/gtest.h>

namespace {

namespace data = engine::data;

enum class GameMode { GM_KILLALL, GM_TIMER };
// The argument picks the overload by its type and its value is not used. The strings are the
// spellings the JSON holds for each enumerator.
constexpr auto EnumEntries(GameMode) {
    return std::array{std::pair{GameMode::GM_KILLALL, "GM_KILLALL"},
                      std::pair{GameMode::GM_TIMER, "GM_TIMER"}};
}

struct WaveDef {
    int count = 10;
    GameMode mode = GameMode::GM_KILLALL;
    // Without a value this is saved as null, not left out, as the first test checks.
    std::optional<float> duration;
    bool operator==(const WaveDef&) const = default;
};
// The same function serves saving and loading. The strings are the JSON keys, and the order of the
// calls is the order of the saved keys.
template <class V> void visit(WaveDef& r, V& v) {
    v("count", r.count);
    v("mode", r.mode);
    v("duration", r.duration);
}

struct BaseDef {
    std::string name = "unnamed";
    bool operator==(const BaseDef&) const = default;
};
template <class V> void visit(BaseDef& r, V& v) {
    v("name", r.name);
}

struct LevelDef : BaseDef {
    std::vector<WaveDef> waves;
    float spawnHeight = 1.0f;
    glm::vec3 origin{0.0f};
    glm::quat facing{1.0f, 0.0f, 0.0f, 0.0f};
    std::map<std::string, int> bonus;
    std::array<uint8_t, 2> pair{1, 2};
    bool operator==(const LevelDef&) const = default;
};
template <class V> void visit(LevelDef& r, V& v) {
    // The cast selects the base overload; passing r as it is would call this function again
    // without end. The base fields land in the same JSON object, ahead of the derived ones.
    visit(static_cast<BaseDef&>(r), v);
    v("waves", r.waves);
    v("spawnHeight", r.spawnHeight);
    v("origin", r.origin);
    v("facing", r.facing);
    v("bonus", r.bonus);
    v("pair", r.pair);
}

TEST(Records, SaveThenLoadGivesTheSameRecordWithFieldsInVisitOrder) {
    LevelDef level;
    level.name = "Docks";
    level.waves = {{3, GameMode::GM_TIMER, 12.5f}, {7, GameMode::GM_KILLALL, std::nullopt}};
    // 0.1 has no exact float form, so the equality check at the end also demands that the number
    // survives the trip through text bit for bit.
    level.spawnHeight = 0.1f;
    level.origin = {1, -2, 3.5f};
    level.facing = glm::normalize(glm::quat(0.5f, 0.5f, 0.5f, 0.5f));
    level.bonus = {{"gold", 3}, {"gems", -1}};
    level.pair = {250, 0};

    data::OrderedJson saved = data::Save(level);
    std::vector<std::string> keys;
    for (auto it = saved.begin(); it != saved.end(); ++it) {
        keys.push_back(it.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "waves", "spawnHeight", "origin", "facing", "bonus",
                                              "pair"}));
    EXPECT_EQ(saved["waves"][0]["mode"], "GM_TIMER");
    EXPECT_TRUE(saved["waves"][1]["duration"].is_null());

    data::LoadErrors errors;
    // Going through text brings the printer and the parser into the round trip, not just the
    // in-memory JSON value.
    auto text = saved.dump();
    auto json = data::ParseJson(text, "level.json", errors);
    ASSERT_TRUE(json);
    LevelDef back = data::Load<LevelDef>(*json, "level.json", errors);
    // GoogleTest evaluates the streamed part only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front().ToString();
    EXPECT_EQ(back, level);
}

TEST(Records, ContentFileWithThreeErrorsReportsAllThreeWithPaths) {
    data::LoadErrors errors;
    const std::string file = std::string(HORDE_TEST_DATA_DIR) + "/records/three_errors.json";
    auto json = data::ReadJsonFile(file, errors);
    ASSERT_TRUE(json);
    LevelDef level = data::Load<LevelDef>(*json, file, errors);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].path, "/waves/1/count");
    EXPECT_EQ(errors[0].message, "expected a whole number");
    EXPECT_EQ(errors[1].path, "/waves/2/mode");
    EXPECT_EQ(errors[1].message, "unknown value \"GM_SOMETHING\"");
    // The data file misspells the key, so it is reported under its own spelling. It comes last
    // although the other two errors sit deeper in the document.
    EXPECT_EQ(errors[2].path, "/spawnHeigth");
    EXPECT_EQ(errors[2].message, "unknown field");
    EXPECT_EQ(errors[2].ToString(), file + ":/spawnHeigth: unknown field");
    // Everything else still loaded; fields in error kept their defaults.
    EXPECT_EQ(level.name, "Arena");
    ASSERT_EQ(level.waves.size(), 3u);
    // One bad field does not discard its record: this wave keeps the default count of 10 and still
    // takes its mode from the file.
    EXPECT_EQ(level.waves[1].count, 10);
    EXPECT_EQ(level.waves[1].mode, GameMode::GM_TIMER);
    EXPECT_EQ(level.waves[2].mode, GameMode::GM_KILLALL);
}

TEST(Records, ValueChecks) {
    struct Case {
        const char* json;
        const char* path;
        const char* message;
    };
    // The range cases lie beyond their field's type: 3000000000 exceeds a 32-bit int's 2147483647,
    // 256 exceeds uint8_t's 255, and 1e300 exceeds the largest float, about 3.4e38. Paths add an
    // array index or a map key per level, and an error at the document's root has an empty path.
    const Case cases[] = {
        {R"({"waves": [{"count": 3000000000}]})", "/waves/0/count", "number out of range"},
        {R"({"waves": [{"count": 2.5}]})", "/waves/0/count", "expected a whole number"},
        {R"({"waves": [{"mode": 7}]})", "/waves/0/mode", "unknown value 7"},
        {R"({"waves": {"count": 1}})", "/waves", "expected an array"},
        {R"({"origin": [1, 2]})", "/origin", "expected an array of 3 numbers"},
        {R"({"origin": [1, "x", 3]})", "/origin/1", "expected a number"},
        {R"({"pair": [1, 256]})", "/pair/1", "number out of range"},
        {R"({"bonus": {"a": true}})", "/bonus/a", "expected a whole number"},
        {R"({"spawnHeight": 1e300})", "/spawnHeight", "number out of range"},
        {R"([])", "", "expected an object"},
    };
    for (const Case& c : cases) {
        data::LoadErrors errors;
        auto json = data::ParseJson(c.json, "x.json", errors);
        ASSERT_TRUE(json) << c.json;
        data::Load<LevelDef>(*json, "x.json", errors);
        // Exactly one error per case: a bad element must not cause a second report from the array
        // or record around it.
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_EQ(errors[0].path, c.path) << c.json;
        EXPECT_EQ(errors[0].message, c.message) << c.json;
    }
}

TEST(Records, LenientLoadIgnoresUnknownFieldsAndBadJsonIsOneError) {
    data::LoadErrors errors;
    auto json = data::ParseJson(R"({"name": "old save", "removedField": 3})", "save.json", errors);
    ASSERT_TRUE(json);
    // Lenient mode accepts a key the record no longer has; the default mode reported such a key as
    // an error in the tests above.
    LevelDef level = data::Load<LevelDef>(*json, "save.json", errors, data::Strictness::Lenient);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(level.name, "old save");

    // A failed parse returns an empty result and appends to the same list, which was still empty
    // at this point.
    EXPECT_FALSE(data::ParseJson("{\"name\": ", "broken.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "broken.json");
    EXPECT_NE(errors[0].message.find("invalid JSON"), std::string::npos);

    EXPECT_FALSE(data::ReadJsonFile("no/such/file.json", errors));
    // The list now also holds the parse error from before, so the newest entry is the one to look
    // at.
    EXPECT_EQ(errors.back().message, "cannot open file");
}

} // namespace
