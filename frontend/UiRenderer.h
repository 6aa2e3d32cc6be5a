#pragma once
// Draws a UI draw list: quads and glyphs in batches (one draw call per run of the same texture
// and clip rectangle), alpha blended over the scene, with partial fills done in the shader.
#include "engine/ui/DrawList.h"
#include "frontend/Font.h"
#include "frontend/RenderStats.h"
#include "frontend/Shader.h"
#include "frontend/Textures.h"

#include <vector>

namespace horde::frontend {

class UiRenderer {
public:
    UiRenderer(Font& font, TextureCache& textures) : font_(font), textures_(textures) {}
    ~UiRenderer();
    // Compiles the shader and creates the buffers; false (logged) when the shader fails.
    bool Init(bool gles);
    // Draws the list over what is on screen; the draws are counted into `counters`.
    void Draw(const engine::ui::DrawList& list, glm::ivec2 screen, FrameCounters& counters);

private:
    struct Vertex {
        glm::vec2 pos, uv;
        glm::vec4 color;
        glm::vec2 local, fill; // fill: mode, amount
    };
    struct Batch {
        GLuint texture;
        bool clipped;
        engine::ui::Rect clip;
        GLsizei first, count;
    };
    void Quad(const std::array<glm::vec2, 4>& corners, glm::vec4 color, GLuint texture, float mode,
              float amount, bool clipped, const engine::ui::Rect& clip, glm::vec2 uvMin = {0, 1},
              glm::vec2 uvMax = {1, 0});
    void Text(const engine::ui::TextCommand& text);

    Font& font_;
    TextureCache& textures_;
    ShaderProgram shader_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

} // namespace horde::frontend
