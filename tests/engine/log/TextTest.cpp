#include "engine/log/Text.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

TEST(Text, InvalidUtf8BecomesReplacementCharacters) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"\xFF\xFE bad", "\xEF\xBF\xBD\xEF\xBF\xBD bad"},
        {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"past U+10FFFF \xF4\x90\x80\x80", "past U+10FFFF \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const std::string fixed = engine::ValidUtf8(c.in);
        EXPECT_EQ(fixed, c.out);
        EXPECT_TRUE(engine::IsValidUtf8(fixed));
        EXPECT_NO_THROW((void)nlohmann::json(fixed).dump()); // JSON output accepts it
    }
}

TEST(Text, LongLinesAreCutAtACharacterBoundary) {
    EXPECT_EQ(engine::CutText("short", 10), "short");
    EXPECT_EQ(engine::CutText("abcdefghij", 4), "abcd... (6 bytes cut)");
    // Never inside a character: "é" is two bytes.
    EXPECT_EQ(engine::CutText("a\xC3\xA9z", 2), "a... (3 bytes cut)");

    engine::LogCapture log;
    engine::Log::Warning("material " + std::string(1000000, 'm'));
    engine::Log::Warning("bytes \xFF");
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_LE(log.entries()[0].message.size(), engine::kMaxLogLineBytes + 32);
    EXPECT_NE(log.entries()[0].message.find("bytes cut)"), std::string::npos);
    EXPECT_EQ(log.entries()[1].message, "bytes \xEF\xBF\xBD");
}

} // namespace
