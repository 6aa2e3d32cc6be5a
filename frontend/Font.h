#pragma once
// The UI font: a TrueType face (regular and bold) rasterised once into a glyph atlas through
// stb_truetype, covering Latin-1. It measures text for the UI layout, so layout and drawing
// agree. When the font file cannot be read the error is logged and the built-in bitmap font
// takes over (blocky but readable); characters outside the atlas draw as '?'.
#include "engine/ui/TextLayout.h"
#include "frontend/Gl.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace horde::frontend {

struct GlyphQuad {
    glm::vec2 min, max;     // screen pixels (y up)
    glm::vec2 uvMin, uvMax; // atlas coordinates
};

class Font : public engine::ui::FontMetrics {
public:
    static constexpr float kBakeSize = 48.0f;
    static constexpr int kAtlasSize = 1024;
    static constexpr int kFirst = 32;
    static constexpr int kCount = 224; // 32..255

    ~Font() override;
    // Loads the faces and uploads the atlas (needs a GL context). False when the file could not
    // be used: the fallback font is active then.
    bool Load(const std::string& regularPath, const std::string& boldPath);
    // Reads the faces' measurements only, without a GL context (layout checks); the font then
    // measures text as Load would but cannot draw it.
    bool Measure(const std::string& regularPath, const std::string& boldPath);
    bool loaded() const { return texture_ != 0; }
    GLuint texture() const { return texture_; }

    float Advance(uint32_t codepoint, float size, bool bold) const override;
    float Ascent(float size) const override;
    float LineHeight(float size) const override;

    // Quad of one glyph drawn at `pen` (baseline, pixels, y up) and `size`; advances the pen.
    // False for glyphs with no ink (space).
    bool Glyph(uint32_t codepoint, float size, bool bold, glm::vec2& pen, GlyphQuad& out) const;

private:
    struct Packed {
        float x0, y0, x1, y1; // atlas box (pixels)
        float xoff, yoff, xoff2, yoff2;
        float xadvance;
    };
    // Reads both faces and packs their glyphs into `atlas` (kAtlasSize squared, one byte each).
    bool Pack(const std::string& regularPath, const std::string& boldPath, std::vector<unsigned char>& atlas);
    int Index(uint32_t codepoint) const;
    std::array<std::vector<Packed>, 2> glyphs_;
    float ascent_ = 0.8f, lineHeight_ = 1.2f; // in units of the font size
    bool measured_ = false;
    GLuint texture_ = 0;
};

} // namespace horde::frontend
