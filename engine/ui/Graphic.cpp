/*
 * Turns images and labels into draw commands in screen pixels. An image writes one quad from its
 * rectangle's corners; a label is laid out in canvas units, cached until an input changes, then
 * scaled and tinted into screen runs on each draw. Rectangles must be resolved before drawing,
 * because corners, layout box and matrix are read from the RectTransform.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) {
        gameObject().AddComponent<RectTransform>();
    }
}

RectTransform* Graphic::rectTransform() const {
    // The handle is looked up again whenever it yields null, so a rectangle added later is still
    // found.
    RectTransform* r = rect_.Get();
    if (!r) {
        r = GetComponent<RectTransform>();
        rect_ = Handle<RectTransform>::From(r);
    }
    return r;
}

void Image::Draw(const DrawContext& ctx) {
    const glm::vec4 c = EffectiveColor(ctx.alpha);
    if (c.a <= 0.0f) {
        return; // invisible; still a touch target
    }
    // Next may return a slot used in an earlier frame, so every quad field is overwritten here.
    DrawCommand& cmd = ctx.list->Next();
    cmd.kind = DrawCommand::Kind::Quad;
    cmd.quad.corners = rectTransform()->ScreenCorners();
    cmd.quad.color = c;
    cmd.quad.sprite = sprite;
    cmd.quad.fill = fillMethod;
    // clamp would let NaN through, so non-finite amounts draw as empty.
    cmd.quad.fillAmount = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 0.0f;
    cmd.quad.clipped = ctx.clipped;
    cmd.quad.clip = ctx.clip;
}

namespace {
TextLayoutSettings SettingsOf(const Text& t) {
    TextLayoutSettings s;
    s.alignment = t.alignment;
    s.wrap = t.overflow != TextOverflow::Overflow;
    s.truncate = t.overflow == TextOverflow::Truncate || t.overflow == TextOverflow::Ellipsis;
    s.ellipsis = t.overflow == TextOverflow::Ellipsis;
    s.bestFit = t.bestFit;
    s.minSize = t.minFontSize;
    s.maxSize = t.maxFontSize;
    return s;
}
} // namespace

void Text::Layout(const FontMetrics& metrics) {
    // tint and group alpha are left out of the key: they are applied in Draw, so a fade or button
    // state does not cause a new layout.
    LayoutKey key{text,        rectTransform()->rect(),
                  color,       fontSize,
                  minFontSize, maxFontSize,
                  alignment,   overflow,
                  bestFit,     richText,
                  bold,        &metrics};
    if (laidOut_ && key == key_) {
        return;
    }
    key_ = std::move(key);
    laidOut_ = true;
    TextStyle base{color, fontSize > 0.0f ? fontSize : 1.0f, bold};
    LayOutText(ParseRichText(text, base, richText), rectTransform()->rect(), SettingsOf(*this), metrics,
               layout_);
}

glm::vec2 Text::PreferredSize(const FontMetrics& metrics) const {
    TextStyle base{color, fontSize > 0.0f ? fontSize : 1.0f, bold};
    return MeasureText(ParseRichText(text, base, richText), metrics);
}

void Text::Draw(const DrawContext& ctx) {
    Layout(*ctx.metrics);
    const float a = tint.a * ctx.alpha;
    // Leaving before Next keeps an invisible label from taking up a command.
    if (layout_.runs.empty() || a <= 0.0f) {
        return;
    }
    DrawCommand& cmd = ctx.list->Next();
    cmd.kind = DrawCommand::Kind::Text;
    // Resize and assign rather than rebuild: the command's strings keep their storage.
    cmd.text.runs.resize(layout_.runs.size());
    cmd.text.clipped = ctx.clipped;
    cmd.text.clip = ctx.clip;
    const glm::mat3& m = rectTransform()->localToScreen();
    // The length of the transformed x axis gives pixels per unit whatever the rotation; at 2
    // pixels per unit, size 32 becomes 64. With uneven scale, text size follows x.
    const float unit = glm::length(glm::vec2(m[0]));
    for (size_t i = 0; i < layout_.runs.size(); ++i) {
        const PlacedRun& r = layout_.runs[i];
        PlacedRun& out = cmd.text.runs[i];
        out.text.assign(r.text);
        out.style = r.style;
        out.origin = Apply(m, r.origin);
        out.style.size = r.style.size * unit;
        out.width = r.width * unit;
        // The run colour already holds the base or rich-text colour, so only tint and alpha are
        // multiplied in.
        out.style.color = r.style.color * glm::vec4(glm::vec3(tint), a);
    }
}

} // namespace engine::ui
