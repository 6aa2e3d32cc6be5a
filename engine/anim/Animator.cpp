#include "engine/anim/Animator.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/log/WarnOnce.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

namespace {
// Used for states without a clip: one second long, not looping, no events. Being static, it can be
// returned by pointer.
const AnimationClipDef& SilentClip() {
    static const AnimationClipDef clip{"", 1.0f, false, {}};
    return clip;
}
constexpr int kMaxLoopsPerStep = 64; // a stalled frame must not fire thousands of events
} // namespace

Animator::Animator(AnimatorControllerPtr controller) {
    SetController(std::move(controller));
}

void Animator::Warn(std::string_view what, std::string_view name) const {
    std::string owner = controller_ ? controller_->name() : std::string("no controller");
    WarnOnce("Animator", owner + ": unknown " + std::string(what) + " \"" + std::string(name) + "\"");
}

// Drops any override set, so clips come from the controller itself again.
void Animator::SetController(AnimatorControllerPtr controller) {
    override_.reset();
    controller_ = std::move(controller);
    Rebind();
}

void Animator::SetController(AnimatorOverridePtr overrideSet) {
    // The base is read before the pointer is moved away. A null set leaves the animator without a
    // controller.
    controller_ = overrideSet ? overrideSet->base() : nullptr;
    override_ = std::move(overrideSet);
    Rebind();
}

// Returns parameters and layers to the controller's defaults. The generation is raised before the
// early return, so a handler that removes the controller also stops the step in progress.
void Animator::Rebind() {
    values_.clear();
    layers_.clear();
    ++generation_;
    if (!controller_) {
        return;
    }
    for (const auto& p : controller_->parameters()) {
        // Values keep the order of the controller's parameters, so one index serves both. Triggers
        // start unset whatever default the controller gives.
        values_.push_back(p.type == AnimatorParameterType::Trigger ? 0.0f : p.defaultValue);
    }
    for (const auto& l : controller_->layers()) {
        LayerState ls;
        ls.state = l.defaultState;
        ls.weight = std::clamp(l.weight, 0.0f, 1.0f);
        layers_.push_back(ls);
    }
}

// A negative clip index means the state has none; otherwise the override set, if there is one,
// decides which clip plays.
const AnimationClipDef* Animator::Clip(const AnimatorController::State& s) const {
    if (s.clip < 0) {
        return &SilentClip();
    }
    if (override_) {
        return &override_->ClipFor(s.clip);
    }
    return &controller_->clips()[static_cast<size_t>(s.clip)];
}

float Animator::StateSpeed(const AnimatorController::State& s) const {
    float v = s.speed;
    if (s.speedParameter >= 0) {
        v *= values_[static_cast<size_t>(s.speedParameter)];
    }
    // Time never runs backwards: a speed of 1.5 with a parameter of -1 gives -1.5, which becomes 0
    // and holds the state still.
    return std::max(0.0f, v);
}

float Animator::StateLength(const AnimatorController::State& s) const {
    return Clip(s)->length;
}

// Turns a parameter id into an index into values_, or -1 if there is no controller, no such
// parameter or the wrong kind. With warn set, a failure is logged, using the id when no name was
// given.
int Animator::ParamIndex(int id, std::string_view name, AnimatorParameterType type, bool warn) const {
    if (!controller_) {
        if (warn) {
            Warn("parameter", name.empty() ? std::to_string(id) : name);
        }
        return -1;
    }
    const int i = controller_->ParameterIndex(id);
    if (i < 0) {
        if (warn) {
            Warn("parameter", name.empty() ? std::to_string(id) : name);
        }
        return -1;
    }
    const auto t = controller_->parameters()[static_cast<size_t>(i)].type;
    const bool boolish = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    const bool isBoolish = t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
    // Kinds must match exactly, with one exception: a trigger may be accessed as a bool. The
    // reverse is refused, so SetTrigger on a bool parameter only warns.
    if (t != type && !(boolish && isBoolish && type == AnimatorParameterType::Bool)) {
        if (warn) {
            WarnOnce("Animator", controller_->name() + ": parameter \"" +
                                     controller_->parameters()[static_cast<size_t>(i)].name +
                                     "\" is not of the kind set");
        }
        return -1;
    }
    return i;
}

void Animator::SetFloat(int id, float value, std::string_view name) {
    // A stored NaN could reach a state's time through its speed parameter and would fail each
    // ordered comparison in the conditions.
    if (!std::isfinite(value)) {
        WarnOnce("Animator", "NaN value for parameter \"" + std::string(name) + "\" ignored");
        return;
    }
    const int i = ParamIndex(id, name, AnimatorParameterType::Float, true);
    if (i >= 0) {
        values_[static_cast<size_t>(i)] = value;
    }
}

void Animator::SetInteger(int id, int value, std::string_view name) {
    const int i = ParamIndex(id, name, AnimatorParameterType::Int, true);
    if (i >= 0) {
        // Integers are stored as floats, which is exact up to 16,777,216 in magnitude.
        values_[static_cast<size_t>(i)] = static_cast<float>(value);
    }
}

void Animator::SetBool(int id, bool value, std::string_view name) {
    const int i = ParamIndex(id, name, AnimatorParameterType::Bool, true);
    if (i >= 0) {
        values_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
    }
}

void Animator::SetTrigger(int id, std::string_view name) {
    const int i = ParamIndex(id, name, AnimatorParameterType::Trigger, true);
    if (i >= 0) {
        // Stays set across steps until a transition consumes it or the trigger is reset, so it may
        // be set before any transition can use it.
        values_[static_cast<size_t>(i)] = 1.0f;
    }
}

void Animator::ResetTrigger(int id, std::string_view name) {
    const int i = ParamIndex(id, name, AnimatorParameterType::Trigger, true);
    if (i >= 0) {
        values_[static_cast<size_t>(i)] = 0.0f;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const int i = ParamIndex(StringToHash(name), name, AnimatorParameterType::Float, true);
    return i >= 0 ? values_[static_cast<size_t>(i)] : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
    const int i = ParamIndex(StringToHash(name), name, AnimatorParameterType::Int, true);
    return i >= 0 ? static_cast<int>(std::lround(values_[static_cast<size_t>(i)])) : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = ParamIndex(StringToHash(name), name, AnimatorParameterType::Bool, true);
    return i >= 0 && values_[static_cast<size_t>(i)] != 0.0f;
}

bool Animator::HasParameter(int id) const {
    return controller_ && controller_->ParameterIndex(id) >= 0;
}

// Compares the exact type, without the trigger-as-bool exception of ParamIndex, and never warns.
bool Animator::HasParameterOfType(int id, AnimatorParameterType type) const {
    if (!controller_) {
        return false;
    }
    const int i = controller_->ParameterIndex(id);
    return i >= 0 && controller_->parameters()[static_cast<size_t>(i)].type == type;
}

// A negative layer searches all layers and the first match in layer order wins. Returns the layer
// and writes the state's index, or gives -1 for both.
int Animator::FindStateLayer(std::string_view state, int layer, int& stateIndex) const {
    stateIndex = -1;
    if (!controller_) {
        return -1;
    }
    const int hash = StringToHash(state);
    const auto& layers = controller_->layers();
    for (size_t li = 0; li < layers.size(); ++li) {
        if (layer >= 0 && static_cast<int>(li) != layer) {
            continue;
        }
        for (size_t si = 0; si < layers[li].states.size(); ++si) {
            // The hash rejects most states cheaply; the name comparison keeps two names with the
            // same hash apart.
            if (layers[li].states[si].hash == hash && layers[li].states[si].name == state) {
                stateIndex = static_cast<int>(si);
                return static_cast<int>(li);
            }
        }
    }
    return -1;
}

bool Animator::HasState(int layer, std::string_view state) const {
    int s = -1;
    return FindStateLayer(state, layer, s) >= 0;
}

float Animator::StateDuration(std::string_view state, int layer) const {
    int s = -1;
    const int li = FindStateLayer(state, layer, s);
    if (li < 0) {
        return 0.0f;
    }
    const auto& st = controller_->layers()[static_cast<size_t>(li)].states[static_cast<size_t>(s)];
    const float length = StateLength(st);
    return st.speed > 0.0f ? length / st.speed : length;
}

// With a fade the state becomes the layer's next one and the current state plays on; without one
// it replaces the current state at once and ends any fade. The entered flag makes an event lying
// exactly at the start time fire on the next advance.
void Animator::Enter(LayerState& ls, int state, float normalizedTime, float fade) {
    ++generation_;
    if (fade > 0.0f) {
        ls.next = state;
        ls.nextTime = normalizedTime;
        ls.nextEnteredAt = true;
        ls.fadeElapsed = 0.0f;
        ls.fadeDuration = fade;
    } else {
        ls.state = state;
        ls.time = normalizedTime;
        ls.enteredAt = true;
        ls.next = -1;
    }
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    CrossFade(state, 0.0f, layer, normalizedTime);
}

// Bad times, layers and state names are logged and leave the layer as it was. A negative layer
// means the first layer that has the state.
void Animator::CrossFade(std::string_view state, float duration, int layer, float normalizedTime) {
    if (!std::isfinite(normalizedTime) || !std::isfinite(duration)) {
        WarnOnce("Animator", "NaN time for state \"" + std::string(state) + "\" ignored");
        return;
    }
    if (layer >= static_cast<int>(layers_.size())) {
        WarnOnce("Animator", "layer " + std::to_string(layer) + " out of range");
        return;
    }
    int s = -1;
    const int l = FindStateLayer(state, layer, s);
    if (l < 0) {
        Warn("state", state);
        return;
    }
    LayerState& ls = layers_[static_cast<size_t>(l)];
    // A fade in progress is dropped: the new one starts from the layer's current state, not from
    // the one that was fading in.
    ls.next = -1;
    Enter(ls, s, std::clamp(normalizedTime, 0.0f, 1.0f), std::max(0.0f, duration));
}

int Animator::GetLayerIndex(std::string_view name) const {
    if (controller_) {
        const auto& layers = controller_->layers();
        for (size_t i = 0; i < layers.size(); ++i) {
            if (layers[i].name == name) {
                return static_cast<int>(i);
            }
        }
    }
    Warn("layer", name);
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        WarnOnce("Animator", "layer " + std::to_string(layer) + " out of range");
        return 0.0f;
    }
    return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        WarnOnce("Animator", "layer " + std::to_string(layer) + " out of range");
        return;
    }
    if (!std::isfinite(weight)) {
        WarnOnce("Animator", "NaN layer weight ignored");
        return;
    }
    layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    AnimatorStateInfo info;
    // Without a controller there are no layers, so this test also keeps the null controller from
    // being read below.
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        WarnOnce("Animator", "layer " + std::to_string(layer) + " out of range");
        return info;
    }
    const LayerState& ls = layers_[static_cast<size_t>(layer)];
    const auto& st = controller_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)];
    const AnimationClipDef* clip = Clip(st);
    info.nameRef = &st.name;
    info.hash = st.hash;
    // Counts whole passes too: 2.25 is a quarter into the third pass. It also grows past 1 when
    // the clip does not loop.
    info.normalizedTime = ls.time;
    info.length = clip->length;
    info.loop = clip->loop;
    info.speed = StateSpeed(st) * speed_;
    return info;
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    AnimatorStateInfo info;
    // Outside a fade the default info comes back, without a warning.
    if (!IsInTransition(layer)) {
        return info;
    }
    const LayerState& ls = layers_[static_cast<size_t>(layer)];
    const auto& st = controller_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.next)];
    const AnimationClipDef* clip = Clip(st);
    info.nameRef = &st.name;
    info.hash = st.hash;
    info.normalizedTime = ls.nextTime;
    info.length = clip->length;
    info.loop = clip->loop;
    info.speed = StateSpeed(st) * speed_;
    return info;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size()) &&
           layers_[static_cast<size_t>(layer)].next >= 0;
}

void Animator::SetSpeed(float s) {
    if (!std::isfinite(s) || s < 0.0f) {
        WarnOnce("Animator", "bad animator speed ignored");
        return;
    }
    speed_ = s;
}

// Fires the events between two normalized times. The start is excluded because the previous step
// ended there and already fired it, except on entry, when includeFrom is set. A looping clip going
// from 0.9 to 1.2 fires an event at 0.1, since 1.1 lies inside.
void Animator::FireEvents(const AnimationClipDef& clip, float from, float to, bool includeFrom) {
    if (clip.events.empty() || to < from) {
        return;
    }
    const uint32_t generation = generation_;
    // A clip that does not loop has only pass 0, so its events cannot repeat as time runs on. A
    // looping clip covers the passes from start to end, at most kMaxLoopsPerStep beyond the first.
    const int firstLoop = clip.loop ? static_cast<int>(std::floor(from)) : 0;
    const int lastLoop =
        clip.loop ? std::min(static_cast<int>(std::floor(to)), firstLoop + kMaxLoopsPerStep) : 0;
    for (int loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const AnimationEvent& e : clip.events) {
            const float at = static_cast<float>(loop) + e.time;
            const bool after = includeFrom ? at >= from : at > from;
            if (!after || at > to) {
                continue;
            }
            bool handled = false;
            // By index: a handler may add components to this object.
            for (size_t ci = 0; ci < gameObject().components().size(); ++ci) {
                Component* c = gameObject().components()[ci].get();
                if (c->destroyed()) {
                    continue;
                }
                if (auto* r = dynamic_cast<AnimationEventReceiver*>(c)) {
                    // Receive stands first so that it runs even when an earlier component has
                    // already handled the event.
                    handled = r->Receive(e) || handled;
                }
            }
            if (!handled) {
                WarnOnce("Animator",
                         gameObject().name() + ": no receiver for animation event \"" + e.function + "\"");
            }
            // Tested after all receivers have had this event; the clip's remaining events belong
            // to a state that is no longer current.
            if (generation != generation_) {
                return; // a handler played another state
            }
        }
    }
}

void Animator::Advance(const AnimatorController::Layer& layer, int stateIndex, float& time, bool& entered,
                       float dt) {
    const auto& st = layer.states[static_cast<size_t>(stateIndex)];
    const AnimationClipDef* clip = Clip(st);
    const float from = time;
    // Time is in clip lengths: 0.5 s at speed 1 in a clip of 2 s adds 0.25.
    time += dt * speed_ * StateSpeed(st) / clip->length;
    const bool includeFrom = entered;
    // time and entered refer into layers_, which a handler may rebuild, so both are written before
    // the events fire and not touched afterwards.
    entered = false;
    FireEvents(*clip, from, time, includeFrom);
}

// All conditions must hold, so a transition without any passes and depends on its exit time alone,
// if it has one.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    for (const auto& c : t.conditions) {
        const float v = values_[static_cast<size_t>(c.parameter)];
        bool ok = false;
        switch (c.mode) {
        case ConditionMode::If:
            ok = v != 0.0f;
            break;
        case ConditionMode::IfNot:
            ok = v == 0.0f;
            break;
        case ConditionMode::Greater:
            ok = v > c.threshold;
            break;
        case ConditionMode::Less:
            ok = v < c.threshold;
            break;
        case ConditionMode::Equals:
            ok = v == c.threshold;
            break;
        case ConditionMode::NotEqual:
            ok = v != c.threshold;
            break;
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Clears only the triggers this transition tests. Layers share the values and run in order, so a
// trigger consumed by one layer is gone for the layers after it.
void Animator::ConsumeTriggers(const AnimatorController::Transition& t) {
    for (const auto& c : t.conditions) {
        if (controller_->parameters()[static_cast<size_t>(c.parameter)].type ==
            AnimatorParameterType::Trigger) {
            values_[static_cast<size_t>(c.parameter)] = 0.0f;
        }
    }
}

void Animator::Step(float dt) {
    // Written as !(dt >= 0) so that NaN is refused along with negative steps. Zero is accepted:
    // time stands still, but entry events and transitions are still handled.
    if (!controller_ || !(dt >= 0.0f) || !std::isfinite(dt)) {
        return;
    }
    for (size_t li = 0; li < layers_.size(); ++li) {
        const auto& layer = controller_->layers()[li];
        const uint32_t generation = generation_;
        // Advance overwrites both, and the exit time test below needs the values from before the
        // step.
        const float from = layers_[li].time;
        const bool wasEntered = layers_[li].enteredAt;
        Advance(layer, layers_[li].state, layers_[li].time, layers_[li].enteredAt, dt);
        // A handler entered a state or changed the controller, so this layer's transitions wait
        // for the next step. The counter is shared, so a change on another layer has the same
        // effect.
        if (generation != generation_ || li >= layers_.size()) {
            continue;
        }
        LayerState& ls = layers_[li];
        if (ls.next >= 0) {
            // During a fade both states advance, and both fire their events.
            Advance(layer, ls.next, ls.nextTime, ls.nextEnteredAt, dt);
            if (generation != generation_ || li >= layers_.size()) {
                continue;
            }
            LayerState& fading = layers_[li];
            fading.fadeElapsed += dt;
            // Fades count seconds, not clip lengths: a fade of 0.25 s with steps of 0.1 s ends on
            // the third. The next state keeps the time it has reached, and its entry events are
            // not fired again.
            if (fading.fadeElapsed >= fading.fadeDuration) {
                fading.state = fading.next;
                fading.time = fading.nextTime;
                fading.enteredAt = false;
                fading.next = -1;
            }
            continue; // no new transition while one runs
        }
        const float to = ls.time;
        const bool loop = Clip(layer.states[static_cast<size_t>(ls.state)])->loop;
        for (const auto& t : layer.transitions) {
            // A negative from matches any current state.
            if (t.from >= 0 && t.from != ls.state) {
                continue;
            }
            // Otherwise a transition from any state would restart its own target in each step for
            // as long as its conditions hold.
            if (t.from < 0 && t.to == ls.state && !t.canTransitionToSelf) {
                continue;
            }
            if (t.hasExitTime) {
                bool reached = false;
                if (loop) {
                    // Some exitTime + k (k >= 0) inside this step.
                    const float lo = from - t.exitTime, hi = to - t.exitTime;
                    // k is the first pass whose exit point lies after the step's start, or on it
                    // if the state was just entered. With exit time 0.9, a step from 1.8 to 2.0
                    // gives k = 1 and floor(1.1) = 1, so it is reached; from 2.0 to 2.2, k = 2
                    // exceeds floor(1.3) = 1.
                    const float k = wasEntered ? std::ceil(lo) : std::floor(lo) + 1.0f;
                    reached = hi >= 0.0f && std::max(k, 0.0f) <= std::floor(hi);
                } else {
                    // Without looping the exit time stays reached, so the transition can still
                    // wait for its conditions. In a loop they must hold in the very step that
                    // crosses it.
                    reached = to >= t.exitTime;
                }
                if (!reached) {
                    continue;
                }
            }
            if (!ConditionsHold(t)) {
                continue;
            }
            ConsumeTriggers(t);
            Enter(ls, t.to, 0.0f, t.duration);
            // Order in the controller is priority: the first transition that passes is taken, and
            // at most one per layer and step.
            break;
        }
    }
}

void Animator::OnEnable() {
    // The first enable keeps what was set beforehand, such as parameters; later ones start over
    // from the defaults unless keepStateOnDisable is set.
    if (everEnabled_ && !keepStateOnDisable) {
        Rebind();
    }
    everEnabled_ = true;
    AnimatorSystem::Of(scene()).Add(*this);
}

void Animator::OnDisable() {
    AnimatorSystem::Of(scene()).Remove(*this);
}

} // namespace engine::anim
