/*
 * Flashes a full-screen damage image at full alpha on each hit, then lowers the alpha over time
 * from Update.
 */
#include "game/ui/hud/UIDamageOverlay.h"

#include "engine/scene/Scene.h"

#include <algorithm>

namespace horde {

void UIDamageOverlay::Awake() {
    SetAlpha(0.0f);
}

void UIDamageOverlay::Update() {
    Step(scene().clock().deltaTime());
}

float UIDamageOverlay::alpha() const {
    const engine::ui::Image* img = imgDamageOverlay.get();
    return img ? img->color.a : 0.0f;
}

void UIDamageOverlay::SetAlpha(float a) {
    if (engine::ui::Image* img = imgDamageOverlay.get()) {
        img->color.a = std::clamp(a, 0.0f, 1.0f);
    }
}

void UIDamageOverlay::OnDamage() {
    // A hit during a fade restarts it rather than adding to it.
    SetAlpha(1.0f);
    durationTimer_ = 0.0f;
}

void UIDamageOverlay::Step(float dt) {
    // Also covers a missing image, whose alpha reads as 0.
    if (alpha() <= 0.0f) {
        return;
    }
    durationTimer_ += dt;
    if (durationTimer_ < duration) {
        // With a fadeSpeed of 2, a 0.1 second step takes alpha from 1 to 0.8.
        SetAlpha(alpha() - fadeSpeed * dt);
    }
}

} // namespace horde
