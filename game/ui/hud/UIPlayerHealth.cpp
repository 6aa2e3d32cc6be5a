#include "game/ui/hud/UIPlayerHealth.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Scene.h"
#include "game/health/Damageable.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace horde {

namespace {
constexpr const char* kLowHealth = "LowHealth";
const glm::vec3 kFull{0.35f, 0.85f, 0.3f};
const glm::vec3 kHalf{0.95f, 0.8f, 0.2f};
const glm::vec3 kLow{0.95f, 0.2f, 0.15f};
} // namespace

void UIPlayerHealth::Track(VARN::Damageable::Damageable* health) {
    health_ = engine::Handle<VARN::Damageable::Damageable>::From(health);
    const float r = health != nullptr ? std::clamp(health->HpRatio(), 0.0f, 1.0f) : 1.0f;
    shown_ = chip_ = r;
    lastHp_ = -1;
}

void UIPlayerHealth::OnDisable() {
    SetPulse(0.0f);
}

void UIPlayerHealth::SetPulse(float alpha) {
    pulse_ = alpha;
    engine::render::RenderWorld& world = engine::render::RenderWorld::Of(scene());
    if (alpha <= 0.0f && world.FindOverlay(kLowHealth) == nullptr) {
        return; // never made: nothing to clear
    }
    engine::render::ScreenOverlay& o = world.Overlay(kLowHealth);
    o.color = {0.75f, 0.02f, 0.02f, alpha};
    o.texture = "vignette";
    o.order = 1;
}

void UIPlayerHealth::Update() {
    const VARN::Damageable::Damageable* h = health_.Get();
    const float dt = scene().clock().unscaledDeltaTime();
    time_ += dt;
    if (h == nullptr) {
        SetPulse(0.0f);
        return;
    }
    const float ratio = std::clamp(h->HpRatio(), 0.0f, 1.0f);
    shown_ = ratio;
    chip_ = ratio >= chip_ ? ratio : std::max(ratio, chip_ - chipDrainPerSecond * dt);
    const glm::vec3 c =
        ratio > 0.5f ? glm::mix(kHalf, kFull, (ratio - 0.5f) * 2.0f) : glm::mix(kLow, kHalf, ratio * 2.0f);
    if (engine::ui::Image* f = fill.get()) {
        f->fillAmount = shown_;
        f->color = glm::vec4(c, f->color.a);
    }
    if (engine::ui::Image* ch = chip.get()) {
        ch->fillAmount = chip_;
    }
    if (engine::ui::Text* t = label.get(); t != nullptr && h->CurrentHp() != lastHp_) {
        lastHp_ = h->CurrentHp();
        t->text = std::to_string(std::max(0, lastHp_));
    }
    const bool low = h->Alive() && ratio <= lowHealthRatio;
    // A heartbeat: about 1.3 beats a second, stronger the lower the health.
    const float beat = 0.5f + 0.5f * std::sin(time_ * 8.0f);
    const float depth = lowHealthRatio > 0.0f ? 1.0f - ratio / lowHealthRatio : 1.0f;
    SetPulse(low ? (0.18f + 0.22f * depth) * (0.4f + 0.6f * beat) : 0.0f);
}

} // namespace horde
