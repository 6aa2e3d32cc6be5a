#include "game/ui/hud/UIDamageOverlay.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace horde {

namespace {
constexpr const char* kDamageFlash = "DamageFlash";
}

void UIDamageOverlay::Awake() {
    SetAlpha(0.0f);
}

void UIDamageOverlay::Update() {
    Step(scene().clock().deltaTime());
}

float UIDamageOverlay::alpha() const {
    return alpha_;
}

void UIDamageOverlay::SetAlpha(float a) {
    alpha_ = std::clamp(a, 0.0f, 1.0f);
    if (engine::ui::Image* img = imgDamageOverlay.get()) {
        img->color.a = alpha_;
    }
    // The red vignette over the 3D view, drawn by the renderer.
    engine::render::RenderWorld& world = engine::render::RenderWorld::Of(scene());
    if (alpha_ <= 0.0f && world.FindOverlay(kDamageFlash) == nullptr) {
        return; // never made: nothing to clear
    }
    engine::render::ScreenOverlay& o = world.Overlay(kDamageFlash);
    o.color = glm::vec4(glm::vec3(flashColor), flashColor.a * alpha_);
    o.texture = "vignette";
    o.order = 2;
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
