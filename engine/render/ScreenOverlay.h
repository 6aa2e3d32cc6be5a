#pragma once
// Full-screen overlays drawn over the 3D view and under the UI. The game finds one by name
// through RenderWorld::Overlay and sets its colour; alpha 0 (the default) draws nothing.
//
// Effects: a tint over the whole screen (optionally textured), a tint that grows towards the
// screen's edges (a hit's flash), or a desaturation towards grey tinted by the colour, alpha
// being its amount (low health). Two names come set up with their effect when first asked for:
//   "DamageFlash"  Edges, drawn above the others (red, alpha = the flash's strength)
//   "LowHealth"    Desaturate (alpha = how much colour is lost; the colour tints what remains)
// Without post-processing (a context with no float targets) Desaturate is drawn as a plain tint
// of grey at half its alpha.
#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace engine::render {

enum class OverlayBlend : uint8_t { Alpha, Additive };
enum class OverlayEffect : uint8_t { Tint, Edges, Desaturate };

inline constexpr std::string_view kDamageFlashOverlay = "DamageFlash";
inline constexpr std::string_view kLowHealthOverlay = "LowHealth";

struct ScreenOverlay {
    std::string name;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 0.0f};
    std::string texture; // empty: plain colour (Tint only)
    OverlayBlend blend = OverlayBlend::Alpha;
    OverlayEffect effect = OverlayEffect::Tint;
    int order = 0; // lower draws first
    bool visible() const { return color.a > 0.0f; }
};

} // namespace engine::render
