#pragma once
// A button that fires once it has been held down longer than `holdDuration` (game time).
// Releasing before that cancels; after firing it must be pressed again.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace VARN::Toolkit::UI {

class UIHoldButton : public engine::Component,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IPointerUpHandler {
public:
    float holdDuration = 1.0f;
    engine::Event<> onHold;

    void OnPointerDown(const engine::ui::PointerEventData& e) override;
    void OnPointerUp(const engine::ui::PointerEventData& e) override;
    void Update() override;
    void OnDisable() override { holdTime_ = -1.0; }
    // Game time of the press, or -1 when not pressed.
    double holdTime() const { return holdTime_; }

private:
    double holdTime_ = -1.0;
};

// A graphic that draws nothing but takes every touch in its rectangle (it blocks what lies
// behind it).
class UITouchable : public engine::ui::Graphic {
public:
    void Draw(const engine::ui::DrawContext&) override {}
};

} // namespace VARN::Toolkit::UI
