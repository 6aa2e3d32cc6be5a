#pragma once
// Routes the first screen touch to the receiver the current game state names (the player
// while playing), every frame:
//   - a touch that begins outside blocking UI: InputDown(position), and the touch is followed;
//   - while followed: InputMove(position) when it moves or rests, InputUp() when it ends,
//     InputCancel() when the system cancels it.
// A touch that begins on a button never reaches the receiver, nor do its moves and release.
//
//   auto* router = scene.CreateObject("Inputs")->AddComponent<InputController>();
//   router->core = coreController;
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace horde {

class CoreController;

class InputController : public engine::Component {
public:
    engine::Handle<CoreController> core;
    bool downValid = false; // a touch began outside blocking UI and has not ended

    void Update() override;
};

} // namespace horde
