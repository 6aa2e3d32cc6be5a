/*
 * Builds an action map from JSON embedded in the code and ties it to the input system of one scene
 * at a time. The constructor builds the map, Enable registers it and Disable takes it out again;
 * the destructor calls Disable so the input system does not keep a map that is about to be freed.
 * The scene is held by plain pointer, so Disable has to run while that scene still exists.
 */
#include "game/player/PlayerInputs.h"

#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace horde {

namespace {
constexpr std::string_view kDefinition = R"json({
  "name": "OnFoot",
  "actions": [
    {"name": "Movement", "kind": "Value", "bindings": [
      {"kind": "KeyComposite", "up": "W", "down": "S", "left": "A", "right": "D"},
      {"kind": "LeftStick"}]},
    {"name": "Look", "kind": "Value", "bindings": [{"kind": "RightStick", "scale": [10, 10]}]},
    {"name": "Jump", "kind": "Button", "bindings": [{"kind": "Key", "key": "Space"}]},
    {"name": "UseActivable", "kind": "Button", "bindings": [{"kind": "Key", "key": "Q"}]},
    {"name": "LookMouse", "kind": "Value", "bindings": [{"kind": "PointerDelta", "scale": [0.5, 0.5]}]},
    {"name": "TriggerMouse", "kind": "Button", "bindings": [{"kind": "PointerButton", "button": "Left"}]}
  ]
})json";

std::unique_ptr<engine::input::InputActionMap> BuildMap() {
    engine::data::LoadErrors errors;
    const std::optional<engine::data::Json> json =
        engine::data::ParseJson(kDefinition, "PlayerInputs", errors);
    engine::input::InputActionMapDef def;
    // Each stage runs only while the error list is empty, so no map is created from a definition
    // that was read in part.
    if (json && errors.empty()) {
        def = engine::data::Load<engine::input::InputActionMapDef>(*json, "PlayerInputs", errors);
    }
    std::unique_ptr<engine::input::InputActionMap> map;
    if (errors.empty()) {
        map = engine::input::InputActionMap::Create(def, "PlayerInputs", errors);
    }
    if (!map) {
        for (const auto& e : errors) {
            engine::Log::Error("PlayerInputs: " + e.ToString());
        }
        // An empty map keeps every caller working; its actions read as idle.
        engine::input::InputActionMapDef empty;
        empty.name = "OnFoot";
        engine::data::LoadErrors ignored;
        map = engine::input::InputActionMap::Create(empty, "PlayerInputs", ignored);
    }
    return map;
}
} // namespace

std::string_view PlayerInputs::DefinitionJson() {
    return kDefinition;
}

PlayerInputs::PlayerInputs() : map_(BuildMap()) {}

PlayerInputs::~PlayerInputs() {
    Disable();
}

void PlayerInputs::Enable(engine::Scene& scene) {
    // Enabling again for the same scene skips the registration, which keeps the map from being
    // registered twice. A different scene first releases the old one through Disable.
    if (registeredWith_ != &scene) {
        Disable();
        engine::input::InputSystem::Of(scene).Register(*map_);
        registeredWith_ = &scene;
    }
    map_->Enable();
}

void PlayerInputs::Disable() {
    map_->Disable();
    if (registeredWith_ != nullptr) {
        // The scene may no longer have an input system; the pointer is cleared either way, so a
        // later Enable registers afresh.
        if (auto* input = registeredWith_->GetSystem<engine::input::InputSystem>()) {
            input->Unregister(*map_);
        }
        registeredWith_ = nullptr;
    }
}

} // namespace horde
