/*
 * Checks the path from marked-up text to placed lines: ParseRichText splits a string into styled
 * runs, and LayOutText wraps, aligns, cuts or resizes them inside a box. FixedMetrics replaces
 * real font data, so each expected width is a glyph count times half the font size. UTF-8 decoding
 * is checked on its own.
 */
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace engine::ui;

// Every glyph 10 wide at size 20 (half the size), lines 20 high, to make widths obvious.
struct FixedMetrics : FontMetrics {
    float Advance(uint32_t, float size, bool) const override { return size * 0.5f; }
    float Ascent(float size) const override { return size * 0.75f; }
    float LineHeight(float size) const override { return size; }
};

TEST(RichText, TagsNestAndUnknownOrBrokenTagsStayAsText) {
    TextStyle base{{1, 1, 1, 1}, 20, false};
    auto runs =
        ParseRichText("a<b>b<color=#ff000080>c</color></b><size=40>d</size><i>e</i><color=#zz>f</b>", base);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_TRUE(runs[1].style.bold);
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_TRUE(runs[2].style.bold);
    EXPECT_NEAR(runs[2].style.color.r, 1.0f, 1e-6f);
    EXPECT_NEAR(runs[2].style.color.g, 0.0f, 1e-6f);
    // The last two hex digits are the alpha: 80 is 128 of 255.
    EXPECT_NEAR(runs[2].style.color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(runs[3].text, "d");
    EXPECT_EQ(runs[3].style.size, 40);
    // An unknown tag, a colour that is not hex and a closing tag with nothing open all stay as
    // typed, and join into one run because the style does not change between them.
    EXPECT_EQ(runs[4].text, "<i>e</i><color=#zz>f</b>");
    EXPECT_FALSE(runs[4].style.bold);
    EXPECT_EQ(ParseRichText("<b>x</b>", base, false)[0].text, "<b>x</b>");
}

TEST(TextLayoutWrap, BreaksAtWordsAlignsAndTruncates) {
    FixedMetrics m;
    TextStyle base{{1, 1, 1, 1}, 20, false};
    TextLayoutSettings st;
    st.alignment = TextAnchor::UpperRight;
    TextLayout out;
    // "hello world" does not fit 80 wide: two lines, right-aligned at x = 100.
    LayOutText(ParseRichText("hello world", base), Rect{{20, 0}, {100, 100}}, st, m, out);
    // The 11 glyphs need 110. The space stays in the first run's text but does not count for
    // alignment, so "hello" starts at 100 - 50 = 50. The origin's y is the baseline, 15 below the
    // line's top.
    ASSERT_EQ(out.lineCount, 2);
    ASSERT_EQ(out.runs.size(), 2u);
    EXPECT_EQ(out.runs[0].text, "hello ");
    EXPECT_FLOAT_EQ(out.runs[0].origin.x, 50);
    EXPECT_FLOAT_EQ(out.runs[0].origin.y, 100 - 15);
    EXPECT_EQ(out.runs[1].text, "world");
    EXPECT_FLOAT_EQ(out.runs[1].origin.y, 80 - 15);

    st.truncate = true;
    // At 10 wide each letter gets its own line, and a height of 50 holds two whole lines of 20.
    LayOutText(ParseRichText("a b c d e f", base), Rect{{0, 0}, {10, 50}}, st, m, out);
    EXPECT_EQ(out.lineCount, 2) << "only whole lines that fit";

    st = TextLayoutSettings{};
    st.wrap = false;
    LayOutText(ParseRichText("hello world\nx", base), Rect{{0, 0}, {10, 10}}, st, m, out);
    EXPECT_EQ(out.lineCount, 2) << "overflow breaks only at newlines";
    // The widest line is "hello world", 11 glyphs of 10; the newline adds no width, and the box
    // limits nothing here.
    EXPECT_FLOAT_EQ(out.size.x, 110);
}

TEST(TextLayoutEllipsis, ACutTextEndsWithAnEllipsisInsideTheBox) {
    FixedMetrics m; // 10 per glyph, 20 per line
    TextStyle base{{1, 1, 1, 1}, 20, false};
    TextLayoutSettings st;
    st.alignment = TextAnchor::UpperLeft;
    st.truncate = true;
    st.ellipsis = true;
    // The ellipsis is three dots of 10 each, and letters give way until it fits. "Legendary" in 50
    // keeps two letters, 20 + 30. "a long " loses its trailing space before the dots. In the
    // two-line case only the last line is cut: "three f" is 70, plus 30 makes the full 100. Empty
    // text gives no runs, so no dots appear either.
    struct Case {
        const char* text;
        glm::vec2 box;
        std::vector<std::string> lines;
    } cases[] = {
        {"short", {100, 20}, {"short"}},                     // fits: untouched
        {"a long item name here", {100, 20}, {"a long..."}}, // lines dropped
        {"Legendary", {50, 20}, {"Le..."}},                  // one word wider than the box
        {"one two three four five six", {100, 40}, {"one two ", "three f..."}},
        {"", {50, 20}, {}},
    };
    for (const Case& c : cases) {
        TextLayout out;
        LayOutText(ParseRichText(c.text, base), Rect{{0, 0}, c.box}, st, m, out);
        std::vector<std::string> lines;
        for (const PlacedRun& r : out.runs) {
            lines.push_back(r.text);
        }
        EXPECT_EQ(lines, c.lines) << c.text;
        EXPECT_LE(out.size.x, c.box.x) << c.text;
    }
}

TEST(TextLayoutBestFit, ShrinksUntilTheTextFitsButNotBelowTheMinimum) {
    FixedMetrics m;
    TextStyle base{{1, 1, 1, 1}, 20, false};
    TextLayoutSettings st;
    st.wrap = false;
    st.bestFit = true;
    st.minSize = 8;
    st.maxSize = 40;
    TextLayout out;
    LayOutText(ParseRichText("abcdefghij", base), Rect{{0, 0}, {150, 100}}, st, m, out); // 10 glyphs
    // The largest size that fits wins, not the base size 20: at the maximum of 40 the text would
    // need 200, at 30 exactly 150.
    EXPECT_FLOAT_EQ(out.runs[0].style.size, 30);                                         // 10 * 15 = 150
    LayOutText(ParseRichText("abcdefghij", base), Rect{{0, 0}, {10, 100}}, st, m, out);
    // Fitting into 10 would take size 2, so the minimum wins and the text overflows at 10 * 4 =
    // 40.
    EXPECT_FLOAT_EQ(out.runs[0].style.size, 8);
}

TEST(TextLayoutUtf8, DecodesMultiByteAndReplacesInvalidBytes) {
    // Holds a two-byte character, a three-byte one, a byte that can never start a sequence, and a
    // three-byte sequence missing its last byte.
    const std::string s = "\xC3\xA9\xE2\x82\xAC\xFF\xE2\x82";
    size_t i = 0;
    EXPECT_EQ(DecodeUtf8(s, i), 0xE9u);
    EXPECT_EQ(DecodeUtf8(s, i), 0x20ACu);
    EXPECT_EQ(DecodeUtf8(s, i), 0xFFFDu);
    EXPECT_EQ(DecodeUtf8(s, i), 0xFFFDu) << "cut short at the end";
    // The index advances by 2, 3, 1 and 2. The cut sequence is consumed whole as one replacement,
    // and the index stops at the end rather than running past it.
    EXPECT_EQ(i, s.size());
}

} // namespace
