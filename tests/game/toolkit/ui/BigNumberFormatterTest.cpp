/*
 * Checks number abbreviation against a table of inputs, and the filling of indexed placeholders in
 * a text.
 */
#include "game/toolkit/ui/BigNumberFormatter.h"

#include "game/toolkit/ui/TextFormat.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using VARN::Toolkit::UI::BigNumberFormatter;
using VARN::Toolkit::UI::FormatIndexed;

TEST(BigNumberFormatter, FormatNumberTable) {
    struct Case {
        double number;
        int precision;
        double minValue;
        const char* expected;
    };
    // From the threshold up, the precision counts significant digits, but whole digits are never
    // dropped: 1234567 at 2 is 1.234567M, cut to 1.2M, while 15300 at 0 still gives 15K. A
    // negative number is below the threshold, so it is only grouped.
    const Case cases[] = {
        {1234567, 2, 1000, "1.2M"},
        {999, 0, 1000, "999"},
        {15300, 0, 1000, "15K"},
        {999.99, 0, 1000, "999"},   // truncated, not rounded
        {12.345, 2, 1000, "12.35"}, // below the threshold: pattern rounding to P decimals
        {1000, 0, 1000, "1K"},
        {999999, 3, 1000, "999K"}, // three significant digits, truncated
        {1999999, 1, 1000, "1M"},
        {123456, 0, 1e6, "123,456"}, // grouped below a higher threshold
        {1234567, 0, 1e6, "1,234K"}, // divided until below the threshold
        {1.5e9, 2, 1000, "1.5G"},
        {1e30, 0, 1000, "1Q"},
        {0, 2, 1000, "0"},
        {-1234567, 0, 1000, "-1,234,567"},
        {std::pow(1000.0, 11), 0, 1000, "1?"},
        {std::pow(1000.0, 12) * 5, 0, 1000, "5?"},
        {std::numeric_limits<double>::infinity(), 0, 1000, "?"},
        {std::numeric_limits<double>::quiet_NaN(), 0, 1000, "?"},
        {5000, 0, 0, "5K"}, // a threshold below 1 reads as 1000
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BigNumberFormatter::FormatNumber(c.number, c.precision, c.minValue), c.expected)
            << c.number << " P" << c.precision << " M" << c.minValue;
    }
}

TEST(TextFormat, IndexedPlaceholdersAndEscapes) {
    EXPECT_EQ(FormatIndexed("{0}/{1}", {"3", "10"}), "3/10");
    // A doubled brace stands for one literal brace, so `{{{0}}}` is a brace, the argument and a
    // brace. An index past the arguments, a name or an unclosed brace stays as written.
    EXPECT_EQ(FormatIndexed("{{{0}}} {2} {x} {", {"a"}), "{a} {2} {x} {");
}

} // namespace
