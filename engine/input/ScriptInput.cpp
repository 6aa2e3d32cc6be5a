/*
 * Replays a timed list of input events into an InputCollector. Load and Add pass events through
 * Check and keep events_ and keys_ matched index for index, so Pump needs no name lookup. next_
 * divides the events already fed from those still waiting; Pump moves it forward and Rewind sets
 * it back to the start.
 */
#include "engine/input/ScriptInput.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine::input {

// Returns the problem as text, or nothing for a good event. Pump relies on this check when it
// dereferences position for touch downs, touch moves and pointer moves.
std::optional<std::string> ScriptInput::Check(const InputEventDef& e) {
    if (!std::isfinite(e.time) || e.time < 0.0) {
        return "event time must be zero or more";
    }
    if ((e.type == InputEventType::KeyDown || e.type == InputEventType::KeyUp) &&
        KeyFromName(e.key) == Key::None) {
        return "unknown key \"" + e.key + "\"";
    }
    const bool needsPosition = e.type == InputEventType::TouchDown || e.type == InputEventType::TouchMove ||
                               e.type == InputEventType::PointerMove;
    if (needsPosition && !e.position) {
        return "event needs a position";
    }
    return std::nullopt;
}

ScriptInput ScriptInput::Load(const data::Json& json, const std::string& file, data::LoadErrors& errors) {
    auto def = data::Load<InputScriptDef>(json, file, errors);
    ScriptInput s;
    for (size_t i = 0; i < def.events.size(); ++i) {
        if (auto problem = Check(def.events[i])) {
            errors.push_back({file, "/events/" + std::to_string(i), *problem});
            continue;
        }
        s.events_.push_back(def.events[i]);
    }
    std::stable_sort(s.events_.begin(), s.events_.end(),
                     [](const InputEventDef& a, const InputEventDef& b) { return a.time < b.time; });
    // Resolved after the sort, so that keys_[i] belongs to events_[i]. Events that use no key get
    // an entry too, which keeps the indexes aligned.
    for (const auto& e : s.events_) {
        s.keys_.push_back(KeyFromName(e.key));
    }
    return s;
}

bool ScriptInput::Add(const InputEventDef& event) {
    if (auto problem = Check(event)) {
        Log::Warning("ScriptInput: " + *problem);
        return false;
    }
    // Keep time order; equal times go after the ones already there.
    auto it = std::upper_bound(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(),
                               event.time, [](double t, const InputEventDef& e) { return t < e.time; });
    // Taken before the insert, which invalidates the iterator. The search began at next_, so with
    // events at 0.5, 1.0 and 2.0 and two of them fed, one added at 0.7 lands at index 2 and is
    // still delivered.
    const auto index = it - events_.begin();
    events_.insert(it, event);
    keys_.insert(keys_.begin() + index, KeyFromName(event.key));
    return true;
}

void ScriptInput::Pump(double now, InputCollector& c) {
    // With events at 0.5, 0.6 and 1.0, a first call at 0.7 feeds two and stops at the third. A
    // down and an up fed by one call still show as Began, then Ended a frame later, because the
    // collector spreads them.
    while (next_ < events_.size() && events_[next_].time <= now) {
        const InputEventDef& e = events_[next_];
        const Key key = keys_[next_];
        ++next_;
        switch (e.type) {
        case InputEventType::TouchDown:
            c.TouchDown(e.finger, *e.position);
            break;
        case InputEventType::TouchMove:
            c.TouchMove(e.finger, *e.position);
            break;
        case InputEventType::TouchUp:
            // Without a position the finger lifts where it last was.
            c.TouchUp(e.finger, e.position ? *e.position : glm::vec2(std::nanf("")));
            break;
        case InputEventType::TouchCancel:
            c.TouchCancel(e.finger);
            break;
        case InputEventType::KeyDown:
            c.KeyDown(key);
            break;
        case InputEventType::KeyUp:
            c.KeyUp(key);
            break;
        case InputEventType::PointerMove:
            c.PointerMove(*e.position);
            break;
        case InputEventType::ButtonDown:
            c.PointerButtonDown(e.button);
            break;
        case InputEventType::ButtonUp:
            c.PointerButtonUp(e.button);
            break;
        case InputEventType::Scroll:
            c.Scroll(e.amount);
            break;
        case InputEventType::Sticks:
            c.SetSticks(e.leftStick, e.rightStick);
            break;
        }
    }
}

} // namespace engine::input
