#include "engine/data/Record.h"

#include <gtest/gtest.h>

namespace {

using engine::data::kMaxJsonDepth;
using engine::data::kMaxJsonStringBytes;
using engine::data::LoadErrors;
using engine::data::ParseJson;

std::string Nested(size_t levels, const std::string& open, const std::string& close) {
    std::string text;
    for (size_t i = 0; i < levels; ++i) {
        text += open;
    }
    text += "1";
    for (size_t i = 0; i < levels; ++i) {
        text += close;
    }
    return text;
}

// Deep nesting is refused before any tree is built (building, copying and printing one recurse
// per level), with the file and the path where the limit was passed; the limit itself loads.
TEST(JsonLimits, NestingPastTheLimitIsRefusedWithFileAndPath) {
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        std::string path;
    };
    const Case cases[] = {
        {"arrays at the limit", Nested(kMaxJsonDepth, "[", "]"), true, ""},
        {"arrays past it", Nested(kMaxJsonDepth + 1, "[", "]"), false,
         "/" +
             [] {
                 std::string p;
                 for (size_t i = 1; i < kMaxJsonDepth; ++i) {
                     p += "0/";
                 }
                 return p + "0";
             }()},
        {"100,000 arrays", Nested(100000, "[", "]"), false, ""},
        {"objects past it", Nested(kMaxJsonDepth + 1, "{\"a\":", "}"), false, ""},
        {"deep in a member", "{\"root\":{\"list\":[3," + Nested(kMaxJsonDepth, "[", "]") + "]}}", false,
         "/root/list/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadErrors errors;
        auto j = ParseJson(c.text, "deep.json", errors);
        EXPECT_EQ(j.has_value(), c.ok);
        if (c.ok) {
            EXPECT_TRUE(errors.empty());
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].file, "deep.json");
        EXPECT_NE(errors[0].message.find("nesting deeper than 256 levels"), std::string::npos);
        if (!c.path.empty()) {
            EXPECT_EQ(errors[0].path.substr(0, c.path.size()), c.path);
        }
    }
}

TEST(JsonLimits, StringsAndKeysPastTheLimitAreRefused) {
    const std::string longest(kMaxJsonStringBytes, 'a');
    const std::string tooLong(kMaxJsonStringBytes + 1, 'a');
    LoadErrors errors;
    EXPECT_TRUE(ParseJson("{\"name\":\"" + longest + "\"}", "f.json", errors));
    EXPECT_TRUE(errors.empty());

    EXPECT_FALSE(ParseJson("{\"materials\":[\"x\",\"" + tooLong + "\"]}", "ambiances.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].path, "/materials/1");
    EXPECT_EQ(errors[0].message, "a string of 65537 bytes is refused (limit 65536)");
    // The error never quotes the value: its line stays short.
    EXPECT_LT(errors[0].ToString().size(), 200u);

    errors.clear();
    EXPECT_FALSE(ParseJson("{\"" + tooLong + "\":1}", "f.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "a key of 65537 bytes is refused (limit 65536)");
}

TEST(JsonLimits, SyntaxErrorsStillSayWhere) {
    LoadErrors errors;
    EXPECT_FALSE(ParseJson("{\"a\": [1, 2,", "cut.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].path, "/a/1"); // the last value read
    EXPECT_EQ(errors[0].message.rfind("invalid JSON: ", 0), 0u);
    errors.clear();
    EXPECT_FALSE(ParseJson("{\"x\": 1e999}", "big.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("out_of_range"), std::string::npos);
}

} // namespace
