#pragma once
// The red flash over the whole screen when the player is hit: full at the hit, then fading
// by `fadeSpeed` alpha per second during `duration` seconds (game time, so bullet time slows
// it). What is left after `duration` stays until the next hit. It is the full-screen overlay
// "DamageFlash" of the render world (a red vignette, `flashColor` at full strength), and the
// alpha of `imgDamageOverlay` when one is set.
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

namespace horde {

class UIDamageOverlay : public engine::Component {
public:
    engine::data::ComponentRef<engine::ui::Image> imgDamageOverlay;
    float duration = 0.5f;
    float fadeSpeed = 2.0f;
    glm::vec4 flashColor{0.85f, 0.02f, 0.02f, 0.5f};

    void Awake() override;
    void Update() override;
    // The player was hit: alpha 1, timer 0.
    void OnDamage();
    // One frame of fading over `dt` seconds.
    void Step(float dt);

    float alpha() const;
    float durationTimer() const { return durationTimer_; }

private:
    void SetAlpha(float a);
    float durationTimer_ = 0.0f;
    float alpha_ = 0.0f;
};

template <class V> void visit(UIDamageOverlay& r, V& v) {
    v("imgDamageOverlay", r.imgDamageOverlay);
    v("duration", r.duration);
    v("fadeSpeed", r.fadeSpeed);
    v("flashColor", r.flashColor);
}

} // namespace horde
