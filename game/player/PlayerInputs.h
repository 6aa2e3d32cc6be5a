#pragma once
// The player's input actions for desktop play, beside the touch controls: one map "OnFoot"
// built from an embedded definition.
//
//   "Movement"      2-vector: keys W/S/A/D, gamepad left stick
//   "Look"          2-vector: gamepad right stick x10 (not read by the game)
//   "Jump"          button: space
//   "UseActivable"  button: Q (the activable in slot 0)
//   "LookMouse"     2-vector: mouse delta x0.5
//   "TriggerMouse"  button: mouse left button
//
//   PlayerInputs inputs;                 // map built, disabled
//   inputs.Enable(scene);                // registered with the scene's input, updated each frame
//   glm::vec2 m = inputs.OnFoot().ReadValue("Movement");
#include "engine/input/InputActionMap.h"

#include <memory>
#include <string_view>

namespace engine {
class Scene;
}

namespace horde {

class PlayerInputs {
public:
    // The embedded definition as JSON text.
    static std::string_view DefinitionJson();

    PlayerInputs();
    ~PlayerInputs();
    PlayerInputs(const PlayerInputs&) = delete;
    PlayerInputs& operator=(const PlayerInputs&) = delete;

    // The map "OnFoot". Always valid: the embedded definition is checked by the tests.
    engine::input::InputActionMap& OnFoot() { return *map_; }
    // Registers the map with the scene's input system and enables it.
    void Enable(engine::Scene& scene);
    // Disables the map (pressed actions are cancelled) and unregisters it.
    void Disable();
    bool enabled() const { return map_->enabled(); }

private:
    std::unique_ptr<engine::input::InputActionMap> map_;
    engine::Scene* registeredWith_ = nullptr;
};

} // namespace horde
