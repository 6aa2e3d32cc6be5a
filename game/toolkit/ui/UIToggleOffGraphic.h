#pragma once
// Shows `offGraphic` exactly while its on/off switch is off (a crossed-out icon, a dimmed label).
// The switch is the one on this object unless set.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace VARN::Toolkit::UI {

class UIToggleOffGraphic : public engine::Component {
public:
    engine::Handle<engine::ui::Toggle> toggle;
    engine::Handle<engine::ui::Graphic> offGraphic;

    // Subscribes to the switch (once) and shows the current state.
    void Start() override;
    void Refresh(bool isOn);

private:
    engine::Subscription sub_;
};

} // namespace VARN::Toolkit::UI
