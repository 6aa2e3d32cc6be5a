#pragma once
// Breaking label text into styled, positioned lines.
//
//   auto runs = ParseRichText("<b>Wave</b> <color=#ff0000>3</color>", baseStyle);
//   TextLayout layout; LayOutText(runs, box, settings, metrics, layout);
//
// Rich-text tags: <b>..</b>, <color=#RRGGBB>, <color=#RRGGBBAA> or a colour name (white, black,
// red, green, blue, yellow, orange, grey)..</color>, <size=N>..</size>. Tags nest. A tag that
// is not one of these, or is malformed, stays in the text as written. Text is UTF-8; invalid
// bytes read as U+FFFD.
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// Glyph measurements. The window front-end installs one built from the real font; headless
// runs use these approximate proportions so layout stays deterministic.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float Advance(uint32_t codepoint, float size, bool bold) const;
    virtual float Ascent(float size) const { return size * 0.8f; }
    virtual float LineHeight(float size) const { return size * 1.2f; }
};
const FontMetrics& DefaultFontMetrics();

struct TextStyle {
    glm::vec4 color{1.0f};
    float size = 32.0f;
    bool bold = false;
};

struct TextRun {
    std::string text;
    TextStyle style;
};

// Splits `text` into runs of one style each. Without `rich`, the whole text is one run.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base, bool rich = true);

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextLayoutSettings {
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;      // break lines at the box width (else one line per '\n')
    bool truncate = false; // drop lines that do not fit the box height
    // With truncate: when text was cut (lines dropped, or the last line wider than the box),
    // the last line ends in "..." within the box width.
    bool ellipsis = false;
    bool bestFit = false; // shrink (down to minSize) until the text fits the box
    float minSize = 10.0f;
    float maxSize = 64.0f;
};

// One piece of a laid-out line: text in one style, its left end on the baseline.
struct PlacedRun {
    std::string text;
    TextStyle style;
    glm::vec2 origin{0.0f}; // baseline start, in the box's units
    float width = 0.0f;
};

struct TextLayout {
    std::vector<PlacedRun> runs;
    glm::vec2 size{0.0f}; // extent of the text (widest line, total height)
    float scale = 1.0f;   // size multiplier chosen by best fit (1 otherwise)
    int lineCount = 0;
};

// Lays the runs out inside `box`. Sizes in the runs are scaled by `out.scale` under best fit.
void LayOutText(const std::vector<TextRun>& runs, const Rect& box, const TextLayoutSettings& settings,
                const FontMetrics& metrics, TextLayout& out);

// Width and height the text needs when lines are broken only at '\n' (or at `wrapWidth` > 0).
glm::vec2 MeasureText(const std::vector<TextRun>& runs, const FontMetrics& metrics, float wrapWidth = 0.0f);

// Decodes one UTF-8 code point starting at `i` and advances `i`.
uint32_t DecodeUtf8(std::string_view s, size_t& i);

} // namespace engine::ui
