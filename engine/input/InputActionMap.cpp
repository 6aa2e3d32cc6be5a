/*
 * Turns an action map definition into runtime actions, then works out their state from one input
 * frame at a time. Create resolves key names once, so Update can index the frame's key table
 * directly. Each Update combines an action's bindings into one pressed flag and one 2D value,
 * compares the flag with the previous frame's and raises the performed or canceled event on a
 * change. Values set from code wait in the action until an Update reads them.
 */
#include "engine/input/InputActionMap.h"

#include "engine/input/InputSystem.h"
#include "engine/log/WarnOnce.h"

#include <set>

namespace engine::input {

namespace {
// Caps the length at 1 and keeps the direction: (1, 1) becomes about (0.71, 0.71), while (0.3, 0)
// passes unchanged. A zero vector is never divided.
glm::vec2 ClampDisc(glm::vec2 v) {
    const float len = glm::length(v);
    return len > 1.0f ? v / len : v;
}
} // namespace

std::unique_ptr<InputActionMap> InputActionMap::Create(const InputActionMapDef& def, const std::string& file,
                                                       data::LoadErrors& errors) {
    // The list may already hold errors from other files; only growth past this count makes this
    // map fail.
    const size_t before = errors.size();
    std::unique_ptr<InputActionMap> map(new InputActionMap());
    map->name_ = def.name;
    std::set<std::string> names;
    for (size_t ai = 0; ai < def.actions.size(); ++ai) {
        const auto& ad = def.actions[ai];
        const std::string apath = "/actions/" + std::to_string(ai);
        // Loading goes on after a bad name, so one call reports the problems of the later actions
        // and bindings too.
        if (ad.name.empty() || !names.insert(ad.name).second) {
            errors.push_back({file, apath + "/name", "empty or duplicate action name \"" + ad.name + "\""});
        }
        auto action = std::make_unique<Action>();
        action->name = ad.name;
        action->kind = ad.kind;
        for (size_t bi = 0; bi < ad.bindings.size(); ++bi) {
            const auto& bd = ad.bindings[bi];
            const std::string bpath = apath + "/bindings/" + std::to_string(bi);
            Binding b;
            b.def = bd;
            // Key::None doubles as the failure result, and the reported path points at the exact
            // field, such as /actions/0/bindings/1/up.
            auto key = [&](const std::string& n, const char* field) {
                Key k = KeyFromName(n);
                if (k == Key::None) {
                    errors.push_back({file, bpath + "/" + field, "unknown key \"" + n + "\""});
                }
                return k;
            };
            if (bd.kind == BindingKind::Key) {
                b.key = key(bd.key, "key");
            } else if (bd.kind == BindingKind::KeyComposite) {
                b.up = key(bd.up, "up");
                b.down = key(bd.down, "down");
                b.left = key(bd.left, "left");
                b.right = key(bd.right, "right");
            }
            action->bindings.push_back(b);
        }
        map->actions_.push_back(std::move(action));
    }
    if (errors.size() != before) {
        return nullptr;
    }
    return map;
}

InputActionMap::~InputActionMap() {
    if (system_) {
        system_->Unregister(*this);
    }
}

void InputActionMap::Disable() {
    enabled_ = false;
    for (auto& a : actions_) {
        // Read before the reset below wipes it. The state is idle before canceled is raised, so a
        // callback that queries this action sees it released.
        const bool was = a->state.pressed;
        a->state = {};
        for (auto& b : a->bindings) {
            b.trackedFinger = -1;
        }
        if (was) {
            a->state.canceled = true;
            a->canceled.Invoke();
        }
    }
}

int InputActionMap::FindAction(std::string_view name) const {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i]->name == name) {
            return static_cast<int>(i);
        }
    }
    WarnOnce("InputActionMap", name_ + ": unknown action \"" + std::string(name) + "\"");
    return -1;
}

// The reference follows the live action, so its contents change with the next Update; copy it to
// keep one frame's result.
const ActionState& InputActionMap::State(std::string_view name) const {
    static const ActionState idle;
    const int i = FindAction(name);
    return i >= 0 ? actions_[static_cast<size_t>(i)]->state : idle;
}

// Actions are held by pointer and the list is filled only in Create, so the returned event stays
// at the same address for the map's lifetime.
Event<>& InputActionMap::onPerformed(std::string_view name) {
    static Event<> none;
    const int i = FindAction(name);
    return i >= 0 ? actions_[static_cast<size_t>(i)]->performed : none;
}

Event<>& InputActionMap::onCanceled(std::string_view name) {
    static Event<> none;
    const int i = FindAction(name);
    return i >= 0 ? actions_[static_cast<size_t>(i)]->canceled : none;
}

void InputActionMap::SetCodeValue(std::string_view name, bool pressed, const glm::vec2& value) {
    const int i = FindAction(name);
    if (i < 0) {
        return;
    }
    // A NaN or infinite component rejects the whole call: the earlier pressed flag and value both
    // stay in force.
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) {
        WarnOnce("InputActionMap", "NaN code value ignored");
        return;
    }
    actions_[static_cast<size_t>(i)]->codePressed = pressed;
    actions_[static_cast<size_t>(i)]->codeValue = value;
}

void InputActionMap::Update(const InputFrame& f) {
    if (!enabled_) {
        return;
    }
    // At least 1 per axis, so a zero-sized screen cannot cause a division by zero below.
    const glm::vec2 screen(static_cast<float>(std::max(1, f.screenSize.x)),
                           static_cast<float>(std::max(1, f.screenSize.y)));
    for (auto& ap : actions_) {
        Action& a = *ap;
        bool pressed = false;
        glm::vec2 value(0.0f);
        for (auto& b : a.bindings) {
            switch (b.def.kind) {
            case BindingKind::Key:
                pressed |= f.keyHeld[static_cast<size_t>(b.key)];
                break;
            case BindingKind::KeyComposite: {
                // Opposite keys cancel out. Clamping comes before scaling, so a diagonal is no
                // faster than a straight move: up and right with scale 2 give about (1.41, 1.41).
                glm::vec2 v(0.0f);
                v.y += f.keyHeld[static_cast<size_t>(b.up)] ? 1.0f : 0.0f;
                v.y -= f.keyHeld[static_cast<size_t>(b.down)] ? 1.0f : 0.0f;
                v.x += f.keyHeld[static_cast<size_t>(b.right)] ? 1.0f : 0.0f;
                v.x -= f.keyHeld[static_cast<size_t>(b.left)] ? 1.0f : 0.0f;
                value += ClampDisc(v) * b.def.scale;
                break;
            }
            case BindingKind::PointerButton:
                pressed |= f.buttonHeld[static_cast<size_t>(b.def.button)];
                break;
            case BindingKind::PointerDelta:
                value += f.pointerDelta * b.def.scale;
                break;
            case BindingKind::TouchRegion: {
                const Touch* tracked = nullptr;
                for (const Touch& t : f.touches) {
                    // A free binding claims the first touch that begins inside its region and
                    // follows it even after it leaves. On an 800x600 screen, a touch at (600, 300)
                    // maps to (0.75, 0.5), inside region (0.5, 0, 0.5, 1). The far edges are
                    // exclusive, so adjoining regions do not share a border touch.
                    if (b.trackedFinger < 0 && t.phase == TouchPhase::Began) {
                        const glm::vec2 vp = t.position / screen;
                        const glm::vec4& r = b.def.region;
                        if (vp.x >= r.x && vp.x < r.x + r.z && vp.y >= r.y && vp.y < r.y + r.w) {
                            b.trackedFinger = t.fingerId;
                        }
                    }
                    if (t.fingerId == b.trackedFinger) {
                        tracked = &t;
                    }
                }
                if (tracked) {
                    value += tracked->delta * b.def.scale;
                    // The final frame still adds its motion but no longer counts as held.
                    const bool ends =
                        tracked->phase == TouchPhase::Ended || tracked->phase == TouchPhase::Canceled;
                    pressed |= !ends;
                    if (ends) {
                        b.trackedFinger = -1;
                    }
                } else {
                    // The finger is absent from this frame, so the binding is released for a new
                    // touch.
                    b.trackedFinger = -1;
                }
                break;
            }
            case BindingKind::LeftStick:
                value += ClampDisc(f.leftStick) * b.def.scale;
                break;
            case BindingKind::RightStick:
                value += ClampDisc(f.rightStick) * b.def.scale;
                break;
            case BindingKind::Code:
                pressed |= a.codePressed;
                value += a.codeValue;
                break;
            }
        }
        // A value action also counts as pressed while its sum is non-zero; contributions that
        // cancel exactly do not press it.
        if (a.kind == ActionKind::Value) {
            pressed = pressed || value != glm::vec2(0.0f);
        }
        // Both edges come from comparing with the last state: false then true performs, true then
        // false cancels, and no change clears both flags.
        const bool was = a.state.pressed;
        a.state.pressed = pressed;
        a.state.value = value;
        a.state.performed = pressed && !was;
        a.state.canceled = !pressed && was;
        // Callbacks run after this action's state is complete, but actions later in the list still
        // hold their previous state.
        if (a.state.performed) {
            a.performed.Invoke();
        }
        if (a.state.canceled) {
            a.canceled.Invoke();
        }
    }
}

} // namespace engine::input
