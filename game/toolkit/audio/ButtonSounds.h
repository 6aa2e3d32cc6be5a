#pragma once
// One shared click sound for every button and toggle of the interface.
//
//   auto* bsc = root->AddComponent<ButtonSoundsController>();  bsc->clickSound = click;
//   button->gameObject().AddComponent<ButtonClickSound>();      // clicks now play the sound
#include "engine/event/Event.h"
#include "game/toolkit/UniqueInstance.h"
#include "game/toolkit/audio/SFX.h"

namespace VARN::Toolkit::Audio {

class ButtonSoundsController : public UniqueInstance<ButtonSoundsController> {
public:
    SFX clickSound;
    // Plays the click under this controller's object.
    void OnButtonClick();
};

// On a button or toggle: at Start, its clicks (or value changes) play the controller's sound.
// Nothing happens without a ButtonSoundsController.
class ButtonClickSound : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override { sub_.Reset(); }

private:
    engine::Subscription sub_;
};

} // namespace VARN::Toolkit::Audio
