/*
 * Links a button or toggle to the shared click sound through a subscription made once in Start(),
 * so a controller has to exist by then.
 */
#include "game/toolkit/audio/ButtonSounds.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"

namespace VARN::Toolkit::Audio {

void ButtonSoundsController::OnButtonClick() {
    clickSound.Play(gameObject());
}

void ButtonClickSound::Start() {
    if (!ButtonSoundsController::HasInstance()) {
        return;
    }
    auto play = [] {
        // Looked up at each click, so the callback holds no pointer to the controller.
        if (ButtonSoundsController* c = ButtonSoundsController::Instance()) {
            c->OnButtonClick();
        }
    };
    // An object with both components subscribes to the button alone.
    if (auto* button = GetComponent<engine::ui::Button>()) {
        sub_ = button->onClick.Subscribe(play);
    } else if (auto* toggle = GetComponent<engine::ui::Toggle>()) {
        sub_ = toggle->onValueChanged.Subscribe([play](bool) { play(); });
    }
}

} // namespace VARN::Toolkit::Audio
