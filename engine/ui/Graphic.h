#pragma once
// Things a canvas draws and touches can hit.
//
// A Graphic sits on an object with a RectTransform. Its colour is multiplied by the tint a
// selectable gives it (Button states) and by the alpha of the canvas groups above it. With
// `raycastTarget` it takes touches inside its rectangle and so hides them from what lies below
// (other UI and the game).
//
//   Image  — a coloured or sprite quad, optionally filled in part (health bars, radial timers)
//   Text   — a label: font size, colour, alignment, wrapping, best fit, optional rich text
//   Touchable area — an Image with alpha 0 still takes touches (raycastTarget)
//   Mask   — clips the drawing and the touches of its children to its rectangle
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace engine::ui {

struct DrawContext {
    DrawList* list = nullptr;
    float alpha = 1.0f;
    bool clipped = false;
    Rect clip{};
    float scaleFactor = 1.0f; // canvas pixels per unit
    const FontMetrics* metrics = nullptr;
};

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
    // Set by a selectable to show its state; multiplies `color`.
    glm::vec4 tint{1.0f};

    void Awake() override;
    // Its object's rectangle (null only if that was removed).
    RectTransform* rectTransform() const;
    glm::vec4 EffectiveColor(float groupAlpha) const { return color * tint * glm::vec4(1, 1, 1, groupAlpha); }
    // Appends what it draws to `ctx.list`.
    virtual void Draw(const DrawContext& ctx) = 0;
    // Size it wants when a layout group or fitter asks (canvas units); negative: no opinion.
    virtual glm::vec2 PreferredSize(const FontMetrics& /*metrics*/) const { return {-1.0f, -1.0f}; }

private:
    mutable Handle<RectTransform> rect_;
};

class Image : public Graphic {
public:
    std::string sprite; // resolved by the front-end; empty: plain colour
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f; // 0..1, clamped when drawn
    void Draw(const DrawContext& ctx) override;
};

// Ellipsis: wraps, drops the lines below the box and ends a cut text with "...".
enum class TextOverflow { Wrap, Overflow, Truncate, Ellipsis };

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 32.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    TextOverflow overflow = TextOverflow::Wrap;
    bool bestFit = false;
    float minFontSize = 10.0f;
    float maxFontSize = 64.0f;
    bool richText = false;
    bool bold = false;

    void Draw(const DrawContext& ctx) override;
    glm::vec2 PreferredSize(const FontMetrics& metrics) const override;
    // The last layout, in canvas units relative to the rectangle (for tests and tools).
    const TextLayout& layout() const { return layout_; }
    // Lays the text out in its rectangle now.
    void Layout(const FontMetrics& metrics);

private:
    // What the last layout was made from, so unchanged labels are not laid out every frame.
    struct LayoutKey {
        std::string text;
        Rect rect;
        glm::vec4 color{0.0f};
        float fontSize = 0, minFontSize = 0, maxFontSize = 0;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        TextOverflow overflow = TextOverflow::Wrap;
        bool bestFit = false, richText = false, bold = false;
        const FontMetrics* metrics = nullptr;
        bool operator==(const LayoutKey&) const = default;
    };
    LayoutKey key_;
    bool laidOut_ = false;
    TextLayout layout_;
};

class Mask : public Component {
public:
    // Draw the graphic of the mask object itself (the clip applies either way).
    bool showMaskGraphic = true;
};

} // namespace engine::ui
