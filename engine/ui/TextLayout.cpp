#include "engine/ui/TextLayout.h"

#include "engine/data/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine::ui {

// Widths depend only on size, weight and whether the character is a space: at size 20 a space is 6
// wide, a regular character 11 and a bold one 12.
float FontMetrics::Advance(uint32_t codepoint, float size, bool bold) const {
    if (codepoint == ' ') {
        return size * 0.3f;
    }
    return size * (bold ? 0.6f : 0.55f);
}

const FontMetrics& DefaultFontMetrics() {
    static const FontMetrics metrics;
    return metrics;
}

// Requires i < s.size(). Every path moves i forward by at least one byte, which is what lets the
// callers loop until the end of the text. For example, the bytes C3 A9 give 0x03 << 6 | 0x29 =
// 0xE9 and advance i by 2.
uint32_t DecodeUtf8(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    uint32_t cp = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + extra >= s.size()) { // sequence cut short by the end of the text
        i = s.size();
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        // Stop at the byte that broke the sequence without consuming it, so it is read next as a
        // start byte: C3 41 gives U+FFFD and then 'A'.
        if ((b & 0xC0) != 0x80) {
            i += k;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += extra + 1;
    return cp;
}

namespace {

// Reads two hex digits per channel. With 7 characters the loop runs three times and alpha keeps
// its 1; with 9 it also reads alpha. `out` is written only on success.
bool ParseHexColor(std::string_view v, glm::vec4& out) {
    if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) {
        return false;
    }
    float c[4] = {1, 1, 1, 1};
    for (size_t k = 0; k * 2 + 1 < v.size(); ++k) {
        unsigned value = 0;
        auto res = std::from_chars(v.data() + 1 + k * 2, v.data() + 3 + k * 2, value, 16);
        // from_chars accepts a valid prefix, so the end pointer is checked too; otherwise a pair
        // such as "f?" would pass as 0x0f.
        if (res.ec != std::errc() || res.ptr != v.data() + 3 + k * 2) {
            return false;
        }
        c[k] = static_cast<float>(value) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool ParseColor(std::string_view v, glm::vec4& out) {
    struct Named {
        std::string_view name;
        glm::vec4 color;
    };
    static const Named names[] = {
        {"white", {1, 1, 1, 1}},     {"black", {0, 0, 0, 1}},         {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},     {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
    };
    // Quotes around the value are optional. The length check keeps a lone quote character from
    // counting as both ends.
    if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2) {
        v = v.substr(1, v.size() - 2);
    }
    for (const auto& n : names) {
        if (v == n.name) {
            out = n.color;
            return true;
        }
    }
    return ParseHexColor(v, out);
}

enum class TagKind { Bold, Color, Size };

} // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base, bool rich) {
    std::vector<TextRun> runs;
    if (!rich) {
        runs.push_back({std::string(text), base});
        return runs;
    }
    std::vector<std::pair<TagKind, TextStyle>> stack; // style before each open tag
    TextStyle style = base;
    std::string current;
    auto flush = [&] {
        if (!current.empty()) {
            runs.push_back({std::move(current), style});
            current.clear();
        }
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool consumed = false;
                TextStyle next = style;
                if (tag == "b") {
                    next.bold = true;
                    flush();
                    stack.push_back({TagKind::Bold, style});
                    style = next;
                    consumed = true;
                } else if (tag.starts_with("color=")) {
                    if (ParseColor(tag.substr(6), next.color)) {
                        flush();
                        stack.push_back({TagKind::Color, style});
                        style = next;
                        consumed = true;
                    }
                } else if (tag.starts_with("size=")) {
                    const auto size = data::ParseWhole<float>(tag.substr(5));
                    if (size && *size > 0) {
                        next.size = *size;
                        flush();
                        stack.push_back({TagKind::Size, style});
                        style = next;
                        consumed = true;
                    }
                } else if (tag == "/b" || tag == "/color" || tag == "/size") {
                    const TagKind kind = tag == "/b"       ? TagKind::Bold
                                         : tag == "/color" ? TagKind::Color
                                                           : TagKind::Size;
                    if (!stack.empty() && stack.back().first == kind) {
                        flush();
                        style = stack.back().second;
                        stack.pop_back();
                        consumed = true;
                    }
                }
                if (consumed) {
                    i = close + 1;
                    continue;
                }
            }
        }
        current.push_back(text[i]);
        ++i;
    }
    flush();
    return runs;
}

namespace {

// `text` and `style` refer to storage owned by the runs, or to a static string for the ellipsis.
// `width` already includes the layout scale, while the style's size does not.
struct Token {
    std::string_view text;
    const TextStyle* style;
    float width;
    enum Kind { Word, Space, Newline } kind;
};

float Width(std::string_view s, const TextStyle& st, float scale, const FontMetrics& m) {
    float w = 0.0f;
    size_t i = 0;
    while (i < s.size()) {
        w += m.Advance(DecodeUtf8(s, i), st.size * scale, st.bold);
    }
    return w;
}

// No token crosses a run boundary, so each has exactly one style. "a b\n" becomes word, space,
// word, newline; several spaces in a row form one token.
void Tokenize(const std::vector<TextRun>& runs, float scale, const FontMetrics& m, std::vector<Token>& out) {
    for (const auto& run : runs) {
        std::string_view s = run.text;
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                out.push_back({s.substr(i, 1), &run.style, 0.0f, Token::Newline});
                ++i;
                continue;
            }
            const bool space = s[i] == ' ';
            size_t j = i;
            while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) {
                ++j;
            }
            auto piece = s.substr(i, j - i);
            out.push_back(
                {piece, &run.style, Width(piece, run.style, scale, m), space ? Token::Space : Token::Word});
            i = j;
        }
    }
}

struct Line {
    size_t first = 0, last = 0; // token range [first, last)
    float width = 0.0f;
    float height = 0.0f;
    float ascent = 0.0f;
};

// Greedy breaking: a word that would pass maxWidth starts the next line. With maxWidth 100, a word
// of 60, a space of 5 and a word of 50 reach 115, so the second word wraps. A maxWidth of 0 turns
// wrapping off.
void BreakLines(const std::vector<Token>& tokens, float maxWidth, float scale, const FontMetrics& m,
                float fallbackSize, std::vector<Line>& lines) {
    Line line;
    auto finish = [&](size_t end) {
        line.last = end;
        // Trailing spaces take no room at the end of a line.
        float w = 0.0f;
        float h = 0.0f, a = 0.0f;
        size_t lastVisible = line.first;
        for (size_t k = line.first; k < end; ++k) {
            // lastVisible ends up one past the last word, so inner spaces count towards the width
            // and trailing ones do not.
            if (tokens[k].kind == Token::Word) {
                lastVisible = k + 1;
            }
        }
        for (size_t k = line.first; k < end; ++k) {
            if (k < lastVisible) {
                w += tokens[k].width;
            }
            h = std::max(h, m.LineHeight(tokens[k].style->size * scale));
            a = std::max(a, m.Ascent(tokens[k].style->size * scale));
        }
        // An empty line has no tokens to measure, so it takes its height from the fallback size
        // and blank lines still occupy space.
        if (h == 0.0f) {
            h = m.LineHeight(fallbackSize * scale);
            a = m.Ascent(fallbackSize * scale);
        }
        line.width = w;
        line.height = h;
        line.ascent = a;
        lines.push_back(line);
        // This also resets `first` to 0, so the loop must set line.first again after each call
        // before going on.
        line = Line{};
    };
    float x = 0.0f;
    line.first = 0;
    for (size_t k = 0; k < tokens.size(); ++k) {
        const Token& t = tokens[k];
        if (t.kind == Token::Newline) {
            finish(k);
            line.first = k + 1;
            x = 0.0f;
            continue;
        }
        // Only words wrap; spaces may run past the edge. The x > 0 test keeps an overlong word at
        // the start of a line instead of finishing an empty line ahead of it.
        if (maxWidth > 0.0f && t.kind == Token::Word && x > 0.0f && x + t.width > maxWidth) {
            // Break before this word; drop the spaces that ended the line.
            finish(k);
            line.first = k;
            x = 0.0f;
        }
        if (x == 0.0f && t.kind == Token::Space && k == line.first && !lines.empty() &&
            tokens[k - 1].kind != Token::Newline) {
            line.first = k + 1; // a wrapped line starts at its first word
            continue;
        }
        x += t.width;
    }
    // Closes the last line in every case, so empty text yields one line and text ending in '\n'
    // yields an empty line after it.
    finish(tokens.size());
}

// Cuts `line` so that it and a closing ellipsis fit `maxWidth`, then appends the ellipsis.
// Tokens after the line are dropped (nothing after it is shown).
void AddEllipsis(std::vector<Token>& tokens, Line& line, float maxWidth, float scale, const FontMetrics& m) {
    static constexpr std::string_view kEllipsis = "...";
    tokens.resize(line.last);
    const TextStyle* style = nullptr;
    // The ellipsis takes the style of the line's last token. The pointer leads into the runs, so
    // shrinking `tokens` does not affect it.
    for (size_t k = line.first; k < line.last; ++k) {
        if (tokens[k].kind != Token::Newline) {
            style = tokens[k].style;
        }
    }
    if (style == nullptr) {
        return; // an empty line was not cut
    }
    const float ellipsisWidth = Width(kEllipsis, *style, scale, m);
    const float room = maxWidth - ellipsisWidth;
    float x = 0.0f;
    size_t k = line.first;
    for (; k < line.last; ++k) {
        if (tokens[k].kind == Token::Newline) {
            break;
        }
        if (x + tokens[k].width > room) {
            break;
        }
        x += tokens[k].width;
    }
    if (k < line.last && tokens[k].kind != Token::Newline) {
        // Keep what fits of the token that overflows, code point by code point.
        Token& t = tokens[k];
        // With 50 units of room, x at 33 and characters 11 wide, one more fits (44) and the next
        // does not (55). `fit` is updated only after a whole code point, so the cut never splits
        // one.
        size_t i = 0, fit = 0;
        float w = 0.0f;
        while (i < t.text.size()) {
            const float a = m.Advance(DecodeUtf8(t.text, i), t.style->size * scale, t.style->bold);
            if (x + w + a > room) {
                break;
            }
            w += a;
            fit = i;
        }
        t.text = t.text.substr(0, fit);
        t.width = w;
        x += w;
        ++k;
    }
    tokens.resize(k);
    // Drop spaces at the cut so the dots follow a word directly. A partly kept space has had its
    // width updated above, so subtracting it leaves x correct.
    while (tokens.size() > line.first && tokens.back().kind != Token::Word) {
        x -= tokens.back().kind == Token::Space ? tokens.back().width : 0.0f;
        tokens.pop_back();
    }
    tokens.push_back({kEllipsis, style, ellipsisWidth, Token::Word});
    line.last = tokens.size();
    line.width = x + ellipsisWidth;
}

// The largest run size stands for the whole text in best fit and gives empty lines their height.
// 32 covers the case of no runs and keeps LayOutText from dividing by zero.
float MaxRunSize(const std::vector<TextRun>& runs) {
    float s = 0.0f;
    for (const auto& r : runs) {
        s = std::max(s, r.style.size);
    }
    return s > 0.0f ? s : 32.0f;
}

} // namespace

// Measures at scale 1. Text without any runs still reports the height of one line, with zero
// width.
glm::vec2 MeasureText(const std::vector<TextRun>& runs, const FontMetrics& metrics, float wrapWidth) {
    std::vector<Token> tokens;
    Tokenize(runs, 1.0f, metrics, tokens);
    std::vector<Line> lines;
    BreakLines(tokens, wrapWidth, 1.0f, metrics, MaxRunSize(runs), lines);
    glm::vec2 size{0.0f};
    for (const auto& l : lines) {
        size.x = std::max(size.x, l.width);
        size.y += l.height;
    }
    return size;
}

void LayOutText(const std::vector<TextRun>& runs, const Rect& box, const TextLayoutSettings& settings,
                const FontMetrics& metrics, TextLayout& out) {
    out.runs.clear();
    out.size = {0.0f, 0.0f};
    out.lineCount = 0;
    out.scale = 1.0f;
    const glm::vec2 boxSize = box.size();
    // BreakLines takes 0 as "no wrapping", so a box without width is raised to a tiny positive
    // value to keep wrapping on.
    const float wrapWidth = settings.wrap ? std::max(boxSize.x, 1e-3f) : 0.0f;
    const float baseSize = MaxRunSize(runs);

    std::vector<Token> tokens;
    std::vector<Line> lines;
    // Widths and line breaks both depend on the scale, so each attempt starts again from the runs.
    auto build = [&](float scale) {
        tokens.clear();
        lines.clear();
        Tokenize(runs, scale, metrics, tokens);
        BreakLines(tokens, wrapWidth, scale, metrics, baseSize, lines);
    };
    // With wrapping on, only the height is tested, as line breaking deals with the width. The
    // small tolerance absorbs float rounding.
    auto fits = [&] {
        float w = 0.0f, h = 0.0f;
        for (const auto& l : lines) {
            w = std::max(w, l.width);
            h += l.height;
        }
        return h <= boxSize.y + 1e-3f && (settings.wrap || w <= boxSize.x + 1e-3f);
    };

    // Tries sizes from the largest down in steps of 1 and takes the first that fits. `size`
    // applies to the largest run and the others shrink in proportion: with runs of 40 and 24, size
    // 20 means scale 0.5 and gives 20 and 12. If nothing fits, the lower limit is used anyway; it
    // is at least 1, so the scale stays positive.
    if (settings.bestFit) {
        const float hi = std::max(settings.maxSize, settings.minSize);
        const float lo = std::max(1.0f, std::min(settings.minSize, settings.maxSize));
        float size = hi;
        for (;; size -= 1.0f) {
            if (size < lo) {
                size = lo;
                build(size / baseSize);
                break;
            }
            build(size / baseSize);
            if (fits()) {
                break;
            }
        }
        out.scale = size / baseSize;
    } else {
        build(1.0f);
    }

    // Keeps whole lines from the top while their summed height fits: in a box 100 high, lines of
    // 38.4 allow two (76.8), as a third would reach 115.2. If not even the first fits, no line is
    // left and no ellipsis is added.
    if (settings.truncate) {
        float h = 0.0f;
        size_t keep = 0;
        for (; keep < lines.size(); ++keep) {
            if (h + lines[keep].height > boxSize.y + 1e-3f) {
                break;
            }
            h += lines[keep].height;
        }
        const bool dropped = keep < lines.size();
        lines.resize(keep);
        if (settings.ellipsis && !lines.empty() && (dropped || lines.back().width > boxSize.x + 1e-3f)) {
            AddEllipsis(tokens, lines.back(), boxSize.x, settings.bestFit ? out.scale : 1.0f, metrics);
        }
    }

    float total = 0.0f;
    for (const auto& l : lines) {
        total += l.height;
        out.size.x = std::max(out.size.x, l.width);
    }
    out.size.y = total;
    out.lineCount = static_cast<int>(lines.size());

    // Relies on TextAnchor listing its values row by row, three to a row: MiddleRight is 5, giving
    // row 1 and column 2. Reordering the enum would break this.
    const int a = static_cast<int>(settings.alignment);
    const int row = a / 3; // 0 upper, 1 middle, 2 lower
    const int col = a % 3; // 0 left, 1 center, 2 right
    // `top` is the upper edge of the current line; y points up, so it decreases line by line. For
    // middle rows, a 60 high text in a 100 high box starts 20 below the box top. Text taller than
    // the box sticks out equally above and below.
    float top = box.max.y;
    if (row == 1) {
        top = box.max.y - (boxSize.y - total) * 0.5f;
    } else if (row == 2) {
        top = box.min.y + total;
    }
    for (const auto& l : lines) {
        float x = box.min.x;
        if (col == 1) {
            x = box.min.x + (boxSize.x - l.width) * 0.5f;
        } else if (col == 2) {
            x = box.max.x - l.width;
        }
        // All runs of a line share one baseline, set by the line's largest ascent, so mixed sizes
        // line up at the foot of the letters.
        const float baseline = top - l.ascent;
        // Neighbouring tokens of equal style are merged into one placed run. `open` starts as null
        // on each line because a run has a single origin, and it is reassigned after every
        // push_back, which may move the elements.
        PlacedRun* open = nullptr;
        for (size_t k = l.first; k < l.last; ++k) {
            const Token& t = tokens[k];
            if (t.kind == Token::Newline) {
                continue;
            }
            TextStyle st = *t.style;
            // Only the size needs scaling here; token widths were measured with the scale applied.
            st.size *= out.scale;
            if (!open || open->style.color != st.color || open->style.size != st.size ||
                open->style.bold != st.bold) {
                out.runs.push_back({std::string(), st, {x, baseline}, 0.0f});
                open = &out.runs.back();
            }
            open->text.append(t.text);
            open->width += t.width;
            x += t.width;
        }
        top -= l.height;
    }
}

} // namespace engine::ui
