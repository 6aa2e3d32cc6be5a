#pragma once
// What a UI frame draws, in order, in screen pixels (origin bottom-left, y up). The UI system
// fills it; the window front-end turns it into quads and glyphs.
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

#include <array>
#include <string>
#include <vector>

namespace engine::ui {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct QuadCommand {
    std::array<glm::vec2, 4> corners{}; // bottom-left, bottom-right, top-right, top-left
    glm::vec4 color{1.0f};
    std::string sprite; // empty: plain colour
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f;
    bool clipped = false;
    Rect clip{}; // screen rectangle when clipped
};

struct TextCommand {
    std::vector<PlacedRun> runs; // origins in screen pixels, sizes in pixels
    bool clipped = false;
    Rect clip{};
};

struct DrawCommand {
    enum class Kind { Quad, Text } kind = Kind::Quad;
    QuadCommand quad;
    TextCommand text;
};

struct DrawList {
    std::vector<DrawCommand> commands;
    size_t count = 0; // commands in use; the vector keeps its storage between frames
    void Clear() { count = 0; }
    DrawCommand& Next() {
        if (count == commands.size()) {
            commands.emplace_back();
        }
        return commands[count++];
    }
};

} // namespace engine::ui
