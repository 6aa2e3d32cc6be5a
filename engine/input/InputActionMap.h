#pragma once
// Named input actions bound to keys, key composites, pointer buttons and motion, touch regions,
// gamepad sticks or code. A map is evaluated once per frame against the frame's record.
//
//   auto map = InputActionMap::Create(def, "inputs.json", errors);
//   map->Enable();
//   map->onPerformed("Jump").Subscribe([] { ... });
//   map->Update(frame);                       // InputSystem does it for registered maps
//   glm::vec2 move = map->ReadValue("Movement");
//
// Buttons are pressed while any binding holds; values are the sum of their bindings (composites
// and sticks clamped to the unit disc, pointer deltas scaled). Performed: became pressed (or
// non-zero) this frame; canceled: released (or back to zero). A disabled map reads as idle.
// Unknown action names warn once and read as idle.
#include "engine/data/Record.h"
#include "engine/event/Event.h"
#include "engine/input/InputFrame.h"
#include "engine/input/ScriptInput.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::input {

enum class ActionKind : uint8_t { Button, Value };
constexpr auto EnumEntries(ActionKind) {
    return std::array{std::pair{ActionKind::Button, "Button"}, std::pair{ActionKind::Value, "Value"}};
}

enum class BindingKind : uint8_t {
    Key,           // `key`
    KeyComposite,  // `up`, `down`, `left`, `right` keys -> a 2-vector
    PointerButton, // `button`
    PointerDelta,  // pointer motion in pixels x `scale`
    TouchRegion,   // a touch that began inside `region` (viewport x, y, width, height); value = its delta x
                   // `scale`
    LeftStick,
    RightStick,
    Code, // set from code with SetCodeValue
};
constexpr auto EnumEntries(BindingKind) {
    return std::array{std::pair{BindingKind::Key, "Key"},
                      std::pair{BindingKind::KeyComposite, "KeyComposite"},
                      std::pair{BindingKind::PointerButton, "PointerButton"},
                      std::pair{BindingKind::PointerDelta, "PointerDelta"},
                      std::pair{BindingKind::TouchRegion, "TouchRegion"},
                      std::pair{BindingKind::LeftStick, "LeftStick"},
                      std::pair{BindingKind::RightStick, "RightStick"},
                      std::pair{BindingKind::Code, "Code"}};
}

struct InputBindingDef {
    BindingKind kind = BindingKind::Key;
    std::string key;
    std::string up, down, left, right;
    PointerButton button = PointerButton::Left;
    glm::vec4 region{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec2 scale{1.0f};
};
template <class V> void visit(InputBindingDef& r, V& v) {
    v("kind", r.kind);
    v("key", r.key);
    v("up", r.up);
    v("down", r.down);
    v("left", r.left);
    v("right", r.right);
    v("button", r.button);
    v("region", r.region);
    v("scale", r.scale);
}

struct InputActionDef {
    std::string name;
    ActionKind kind = ActionKind::Button;
    std::vector<InputBindingDef> bindings;
};
template <class V> void visit(InputActionDef& r, V& v) {
    v("name", r.name);
    v("kind", r.kind);
    v("bindings", r.bindings);
}

struct InputActionMapDef {
    std::string name;
    std::vector<InputActionDef> actions;
};
template <class V> void visit(InputActionMapDef& r, V& v) {
    v("name", r.name);
    v("actions", r.actions);
}

struct ActionState {
    bool pressed = false;
    bool performed = false; // this frame
    bool canceled = false;  // this frame
    glm::vec2 value{0.0f};
};

class InputSystem;

class InputActionMap {
public:
    // Null with every problem in `errors` (unknown keys, duplicate names).
    static std::unique_ptr<InputActionMap> Create(const InputActionMapDef& def, const std::string& file,
                                                  data::LoadErrors& errors);
    ~InputActionMap();
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return name_; }
    void Enable() { enabled_ = true; }
    // Idles every action (raising canceled for the pressed ones) and forgets tracked touches.
    void Disable();
    bool enabled() const { return enabled_; }

    // -1 (with a warning once) when unknown.
    int FindAction(std::string_view name) const;
    const ActionState& State(std::string_view name) const;
    glm::vec2 ReadValue(std::string_view name) const { return State(name).value; }
    bool IsPressed(std::string_view name) const { return State(name).pressed; }
    bool WasPerformedThisFrame(std::string_view name) const { return State(name).performed; }
    // Raised during Update.
    Event<>& onPerformed(std::string_view name);
    Event<>& onCanceled(std::string_view name);

    // Drives the action's Code bindings until changed again.
    void SetCodeValue(std::string_view name, bool pressed, const glm::vec2& value = glm::vec2(0.0f));

    void Update(const InputFrame& frame);

private:
    InputActionMap() = default;
    friend class InputSystem;
    struct Binding {
        InputBindingDef def;
        Key key = Key::None, up = Key::None, down = Key::None, left = Key::None, right = Key::None;
        int trackedFinger = -1;
    };
    struct Action {
        std::string name;
        ActionKind kind = ActionKind::Button;
        std::vector<Binding> bindings;
        ActionState state;
        bool codePressed = false;
        glm::vec2 codeValue{0.0f};
        Event<> performed;
        Event<> canceled;
    };
    std::string name_;
    std::vector<std::unique_ptr<Action>> actions_;
    bool enabled_ = false;
    InputSystem* system_ = nullptr;
};

} // namespace engine::input
