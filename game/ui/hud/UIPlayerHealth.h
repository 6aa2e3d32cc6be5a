#pragma once
// The player's health bar: a fill that drops at once on a hit, a pale chip behind it that
// drains after it (so the size of the blow shows), the health as a number, and green turning
// to red as it runs low. Below `lowHealthRatio` it pulses the full-screen "LowHealth" overlay
// (RenderWorld::Overlay) while the player lives; otherwise that overlay is clear.
//
//   health->Track(player->damageable());    // the in-game screen, for each new player
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"

namespace VARN::Damageable {
class Damageable;
}

namespace horde {

class UIPlayerHealth : public engine::Component {
public:
    engine::data::ComponentRef<engine::ui::Image> fill;
    engine::data::ComponentRef<engine::ui::Image> chip;
    engine::data::ComponentRef<engine::ui::Text> label;
    float lowHealthRatio = 0.3f;
    float chipDrainPerSecond = 0.6f;

    void Track(VARN::Damageable::Damageable* health);
    // The fill and chip after the last update, 0..1.
    float shown() const { return shown_; }
    float chipShown() const { return chip_; }
    // The "LowHealth" overlay's alpha after the last update.
    float lowHealthPulse() const { return pulse_; }

    void Update() override;
    void OnDisable() override;

private:
    void SetPulse(float alpha);
    engine::Handle<VARN::Damageable::Damageable> health_;
    float shown_ = 1.0f;
    float chip_ = 1.0f;
    float pulse_ = 0.0f;
    float time_ = 0.0f;
    int lastHp_ = -1;
};

template <class V> void visit(UIPlayerHealth& r, V& v) {
    v("fill", r.fill);
    v("chip", r.chip);
    v("label", r.label);
    v("lowHealthRatio", r.lowHealthRatio);
    v("chipDrainPerSecond", r.chipDrainPerSecond);
}

} // namespace horde
