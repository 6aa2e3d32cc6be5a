#include "frontend/UiRenderer.h"

#include <cstddef>
#include <stb_easy_font.h>

namespace horde::frontend {

namespace {
// Maps pixels to clip space: with uScreen.x at 800, x = 200 gives 200 / 800 * 2 - 1 = -0.5.
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aFill;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vFill;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vFill = aFill;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";
// Modes: 0 plain or sprite, 1 horizontal fill, 2 vertical fill, 3 radial fill, 4 glyph.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vFill;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    int mode = int(vFill.x + 0.5);
    float amount = vFill.y;
    if (mode == 1 && vLocal.x > amount) discard;
    if (mode == 2 && vLocal.y > amount) discard;
    if (mode == 3) {
        vec2 d = vLocal - vec2(0.5);
        float a = atan(d.x, d.y) / 6.2831853;
        if (a < 0.0) a += 1.0;
        if (a > amount) discard;
    }
    vec4 t = texture(uTex, vUv);
    if (mode == 4) {
        fragColor = vec4(vColor.rgb, vColor.a * t.r);
    } else {
        fragColor = vColor * t;
    }
}
)";
} // namespace

UiRenderer::~UiRenderer() {
    if (vbo_) {
        glDeleteBuffers(1, &vbo_);
    }
    if (vao_) {
        glDeleteVertexArrays(1, &vao_);
    }
}

bool UiRenderer::Init(bool gles) {
    const bool ok = shader_.Build("ui", kVertex, kFragment, gles);
    // The buffers are made even when the shader failed; Draw then returns before using them.
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    // Attribute numbers 0 to 4 match the layout locations in kVertex. Each pointer call records
    // the buffer bound at that moment, so vbo_ has to be bound first.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, local)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, fill)));
    glBindVertexArray(0);
    vertices_.reserve(6 * 2048);
    return ok;
}

// Appends one quad as two triangles. Corners come bottom-left, bottom-right, top-right, top-left,
// the local space the shader measures fills in. Modes 1 and 2 keep local x or y up to amount; mode
// 3 measures its angle clockwise from the top, so amount 0.25 keeps the upper right quarter.
void UiRenderer::Quad(const std::array<glm::vec2, 4>& c, glm::vec4 color, GLuint texture, float mode,
                      float amount, bool clipped, const engine::ui::Rect& clip, glm::vec2 uvMin,
                      glm::vec2 uvMax) {
    const GLsizei first = static_cast<GLsizei>(vertices_.size());
    // Only the last batch may be extended: with no depth test, quads have to be drawn in list
    // order. The clip rectangle is compared only when clipping is on.
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().clipped != clipped ||
        (clipped && !(batches_.back().clip == clip))) {
        batches_.push_back({texture, clipped, clip, first, 0});
    }
    // By default the bottom corners get v = 1, since image rows are uploaded top first.
    const glm::vec2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    const glm::vec2 local[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) {
        vertices_.push_back({c[i], uv[i], color, local[i], {mode, amount}});
    }
    batches_.back().count += 6;
}

void UiRenderer::Text(const engine::ui::TextCommand& text) {
    for (const auto& run : text.runs) {
        if (font_.loaded()) {
            glm::vec2 pen = run.origin;
            size_t i = 0;
            while (i < run.text.size()) {
                // DecodeUtf8 has to move i on, as nothing else in the loop does.
                const uint32_t cp = engine::ui::DecodeUtf8(run.text, i);
                GlyphQuad q;
                if (font_.Glyph(cp, run.style.size, run.style.bold, pen, q)) {
                    Quad({q.min, glm::vec2{q.max.x, q.min.y}, q.max, glm::vec2{q.min.x, q.max.y}},
                         run.style.color, font_.texture(), 4.0f, 1.0f, text.clipped, text.clip, q.uvMin,
                         q.uvMax);
                }
            }
            continue;
        }
        // Built-in bitmap font: quads in a y-down grid about 10 units per line.
        static char buffer[64 * 1024];
        // Size 20 gives s = 2, so a vertex 5 units down lands 10 pixels below top; y is subtracted
        // because the grid runs downwards.
        const float s = run.style.size / 10.0f;
        const float top = run.origin.y + font_.Ascent(run.style.size);
        std::string ascii = run.text;
        // Each quad takes four 16-byte vertices, so the 65536-byte buffer holds 1024 quads;
        // stb_easy_font stops there and the rest of the run is not drawn.
        const int quads = stb_easy_font_print(0, 0, ascii.data(), nullptr, buffer, sizeof buffer);
        struct EasyVertex {
            float x, y, z;
            unsigned char c[4];
        };
        const auto* v = reinterpret_cast<const EasyVertex*>(buffer);
        for (int q = 0; q < quads; ++q) {
            std::array<glm::vec2, 4> c;
            for (int k = 0; k < 4; ++k) {
                c[static_cast<size_t>(k)] = {run.origin.x + v[q * 4 + k].x * s, top - v[q * 4 + k].y * s};
            }
            // Easy-font quads run clockwise from the top-left; reorder to bottom-left first.
            Quad({c[3], c[2], c[1], c[0]}, run.style.color, textures_.White(), 0.0f, 1.0f, text.clipped,
                 text.clip);
        }
    }
}

void UiRenderer::Draw(const engine::ui::DrawList& list, glm::ivec2 screen, FrameCounters& counters) {
    vertices_.clear();
    batches_.clear();
    for (size_t i = 0; i < list.count; ++i) {
        const auto& cmd = list.commands[i];
        if (cmd.kind == engine::ui::DrawCommand::Kind::Quad) {
            const auto& q = cmd.quad;
            Quad(q.corners, q.color, textures_.Sprite(q.sprite), static_cast<float>(q.fill), q.fillAmount,
                 q.clipped, q.clip);
        } else {
            Text(cmd.text);
        }
    }
    if (vertices_.empty() || !shader_.valid()) {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(shader_.id());
    glUniform2f(shader_.Uniform("uScreen"), static_cast<float>(screen.x), static_cast<float>(screen.y));
    glUniform1i(shader_.Uniform("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    for (const auto& b : batches_) {
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            const glm::ivec2 lo = glm::floor(b.clip.min);
            const glm::ivec2 hi = glm::ceil(b.clip.max);
            glScissor(lo.x, lo.y, std::max(0, hi.x - lo.x), std::max(0, hi.y - lo.y));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        ++counters.drawCalls;
        ++counters.uiDrawCalls;
        counters.triangles += static_cast<size_t>(b.count / 3);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

} // namespace horde::frontend
