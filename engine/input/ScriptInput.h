#pragma once
// Scripted input: a JSON list of timed events fed into an InputCollector as time passes.
// Tests and the bot can also add events from code.
//
//   {"events": [
//     {"time": 0.5, "type": "TouchDown", "finger": 0, "position": [200, 300]},
//     {"time": 0.6, "type": "TouchMove", "finger": 0, "position": [260, 300]},
//     {"time": 0.7, "type": "TouchUp", "finger": 0},
//     {"time": 1.0, "type": "KeyDown", "key": "Space"},
//     {"time": 1.1, "type": "KeyUp", "key": "Space"}]}
//
//   auto script = ScriptInput::Load(json, "run.json", errors);
//   script->Pump(now, collector);   // feeds every event due by `now`, in time order
//
// Loading reports every bad event (unknown type or key, negative or NaN time) and keeps the
// good ones. Events with equal times keep their authored order.
#include "engine/data/Record.h"
#include "engine/input/InputCollector.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::input {

enum class InputEventType : uint8_t {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    KeyDown,
    KeyUp,
    PointerMove,
    ButtonDown,
    ButtonUp,
    Scroll,
    Sticks,
};
constexpr auto EnumEntries(InputEventType) {
    return std::array{std::pair{InputEventType::TouchDown, "TouchDown"},
                      std::pair{InputEventType::TouchMove, "TouchMove"},
                      std::pair{InputEventType::TouchUp, "TouchUp"},
                      std::pair{InputEventType::TouchCancel, "TouchCancel"},
                      std::pair{InputEventType::KeyDown, "KeyDown"},
                      std::pair{InputEventType::KeyUp, "KeyUp"},
                      std::pair{InputEventType::PointerMove, "PointerMove"},
                      std::pair{InputEventType::ButtonDown, "ButtonDown"},
                      std::pair{InputEventType::ButtonUp, "ButtonUp"},
                      std::pair{InputEventType::Scroll, "Scroll"},
                      std::pair{InputEventType::Sticks, "Sticks"}};
}
constexpr auto EnumEntries(PointerButton) {
    return std::array{std::pair{PointerButton::Left, "Left"}, std::pair{PointerButton::Right, "Right"},
                      std::pair{PointerButton::Middle, "Middle"}};
}

struct InputEventDef {
    double time = 0.0; // seconds since the script started
    InputEventType type = InputEventType::TouchDown;
    int finger = 0;
    std::optional<glm::vec2> position; // required for down, move and pointer moves
    std::string key;
    PointerButton button = PointerButton::Left;
    float amount = 0.0f;
    glm::vec2 leftStick{0.0f};
    glm::vec2 rightStick{0.0f};
};
template <class V> void visit(InputEventDef& r, V& v) {
    v("time", r.time);
    v("type", r.type);
    v("finger", r.finger);
    v("position", r.position);
    v("key", r.key);
    v("button", r.button);
    v("amount", r.amount);
    v("leftStick", r.leftStick);
    v("rightStick", r.rightStick);
}

struct InputScriptDef {
    std::vector<InputEventDef> events;
};
template <class V> void visit(InputScriptDef& r, V& v) {
    v("events", r.events);
}

class ScriptInput {
public:
    ScriptInput() = default;
    // Keeps the valid events (sorted by time); `errors` lists the others.
    static ScriptInput Load(const data::Json& json, const std::string& file, data::LoadErrors& errors);

    // Adds an event (code-driven input); a bad one is refused with a warning.
    bool Add(const InputEventDef& event);
    // Feeds every event with time <= now that was not fed yet.
    void Pump(double now, InputCollector& collector);
    bool finished() const { return next_ >= events_.size(); }
    size_t eventCount() const { return events_.size(); }
    void Rewind() { next_ = 0; }

private:
    static std::optional<std::string> Check(const InputEventDef& e);
    std::vector<InputEventDef> events_;
    std::vector<Key> keys_; // resolved key per event
    size_t next_ = 0;
};

} // namespace engine::input
