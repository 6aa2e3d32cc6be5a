#include "engine/data/NumberText.h"

#include <gtest/gtest.h>

namespace {

using engine::data::ParseWhole;

TEST(NumberText, ReadsWholeTextsAndRefusesTheRest) {
    EXPECT_EQ(ParseWhole<int>("42"), 42);
    EXPECT_EQ(ParseWhole<int>("-7"), -7);
    EXPECT_EQ(ParseWhole<float>("1.5"), 1.5f);
    EXPECT_EQ(ParseWhole<float>("-.25"), -0.25f);
    EXPECT_EQ(ParseWhole<double>("2e3"), 2000.0);
    for (const char* bad : {"", " 1", "+1", "4x", "1.5.", "0x10", "abc", "1 "}) {
        EXPECT_FALSE(ParseWhole<int>(bad).has_value()) << bad;
        EXPECT_FALSE(ParseWhole<float>(bad).has_value()) << bad;
    }
    EXPECT_FALSE(ParseWhole<int>("99999999999").has_value());
    EXPECT_FALSE(ParseWhole<float>("1e999").has_value());
    EXPECT_FALSE(ParseWhole<int>("1.5").has_value());
}

} // namespace
