#include "frontend/Font.h"

#include "engine/log/Log.h"

#include <cstdio>
#include <fstream>
#include <iterator>

// The implementation comes with the shared stb library the front-end links.
#include <stb_truetype.h>

namespace horde::frontend {

namespace {
// A missing file and an empty one both give an empty vector, so Load handles them alike.
std::vector<unsigned char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}
} // namespace

Font::~Font() {
    if (texture_) {
        glDeleteTextures(1, &texture_);
    }
}

bool Font::Measure(const std::string& regularPath, const std::string& boldPath) {
    std::vector<unsigned char> atlas;
    return Pack(regularPath, boldPath, atlas);
}

bool Font::Load(const std::string& regularPath, const std::string& boldPath) {
    std::vector<unsigned char> atlas;
    if (!Pack(regularPath, boldPath, atlas)) {
        return false;
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return true;
}

bool Font::Pack(const std::string& regularPath, const std::string& boldPath,
                std::vector<unsigned char>& atlas) {
    std::vector<unsigned char> regular = ReadAll(regularPath);
    if (regular.empty()) {
        engine::Log::Error("Font '" + regularPath + "' could not be read; using the built-in font");
        return false;
    }
    std::vector<unsigned char> bold = ReadAll(boldPath);
    if (bold.empty()) {
        engine::Log::Warning("Bold font '" + boldPath +
                             "' could not be read; bold text uses the regular face");
        bold = regular;
    }
    atlas.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, atlas.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr)) {
        engine::Log::Error("Font atlas could not be prepared; using the built-in font");
        return false;
    }
    stbtt_PackSetOversampling(&pack, 1, 1);
    const std::vector<unsigned char>* faces[2] = {&regular, &bold};
    for (int f = 0; f < 2; ++f) {
        std::vector<stbtt_packedchar> chars(kCount);
        if (!stbtt_PackFontRange(&pack, faces[f]->data(), 0, kBakeSize, kFirst, kCount, chars.data())) {
            stbtt_PackEnd(&pack);
            engine::Log::Error("Font '" + (f == 0 ? regularPath : boldPath) +
                               "' is not a usable TrueType font; using the built-in font");
            return false;
        }
        glyphs_[f].resize(kCount);
        for (int i = 0; i < kCount; ++i) {
            const auto& c = chars[static_cast<size_t>(i)];
            glyphs_[f][static_cast<size_t>(i)] = {float(c.x0), float(c.y0), float(c.x1), float(c.y1), c.xoff,
                                                  c.yoff,      c.xoff2,     c.yoff2,     c.xadvance};
        }
    }
    stbtt_PackEnd(&pack);

    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, regular.data(), stbtt_GetFontOffsetForIndex(regular.data(), 0))) {
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        const float scale = stbtt_ScaleForPixelHeight(&info, 1.0f);
        ascent_ = ascent * scale;
        lineHeight_ = (ascent - descent + gap) * scale;
    }
    measured_ = true;
    return true;
}

// Keeps the table lookup in range: 'A' (65) gives 33, and anything outside 32..255 becomes '?'
// (63), which gives 31.
int Font::Index(uint32_t codepoint) const {
    if (codepoint < static_cast<uint32_t>(kFirst) || codepoint >= static_cast<uint32_t>(kFirst + kCount)) {
        codepoint = '?';
    }
    return static_cast<int>(codepoint) - kFirst;
}

float Font::Advance(uint32_t codepoint, float size, bool bold) const {
    if (!measured_) {
        return FontMetrics::Advance(codepoint, size, bold);
    }
    return glyphs_[bold ? 1 : 0][static_cast<size_t>(Index(codepoint))].xadvance * size / kBakeSize;
}

float Font::Ascent(float size) const {
    return measured_ ? ascent_ * size : FontMetrics::Ascent(size);
}

float Font::LineHeight(float size) const {
    return measured_ ? lineHeight_ * size : FontMetrics::LineHeight(size);
}

// Call only after Load has succeeded; unlike the measuring methods it has no fallback, and the
// tables may be empty.
bool Font::Glyph(uint32_t codepoint, float size, bool bold, glm::vec2& pen, GlyphQuad& out) const {
    const Packed& g = glyphs_[bold ? 1 : 0][static_cast<size_t>(Index(codepoint))];
    // At size 24 the factor is 0.5: with pen.y 100, yoff -36 and yoff2 2, the quad runs from y 99
    // up to 118.
    const float s = size / kBakeSize;
    // Atlas offsets grow downwards from the baseline; the screen's y grows upwards.
    out.min = {pen.x + g.xoff * s, pen.y - g.yoff2 * s};
    out.max = {pen.x + g.xoff2 * s, pen.y - g.yoff * s};
    // The v coordinates are swapped because atlas rows grow downwards: the quad's bottom edge
    // takes y1 and its top edge y0.
    out.uvMin = {g.x0 / kAtlasSize, g.y1 / kAtlasSize};
    out.uvMax = {g.x1 / kAtlasSize, g.y0 / kAtlasSize};
    // The pen moves before the ink test, so a space still takes up its width although the result
    // is false.
    pen.x += g.xadvance * s;
    return g.x1 > g.x0 && g.y1 > g.y0;
}

} // namespace horde::frontend
