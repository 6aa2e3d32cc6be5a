#pragma once
// Full-screen overlays drawn over the 3D view and under the UI: a tinted quad (optionally
// textured), e.g. the red flash when the player is hit. The game finds one by name through
// RenderWorld::Overlay and sets its colour; alpha 0 (the default) draws nothing.
#include <glm/glm.hpp>
#include <string>

namespace engine::render {

enum class OverlayBlend : uint8_t { Alpha, Additive };

struct ScreenOverlay {
    std::string name;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 0.0f};
    std::string texture; // empty: plain colour
    OverlayBlend blend = OverlayBlend::Alpha;
    int order = 0; // lower draws first
    bool visible() const { return color.a > 0.0f; }
};

} // namespace engine::render
