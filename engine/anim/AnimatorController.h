#pragma once
// Animator controller assets: parameters, layers of named states, transitions and the clips the
// states play (a clip is a name, a length in seconds, a loop flag and events at normalised
// times). Authored as JSON and loaded through the records mechanism; Create validates the
// references and reports every problem.
//
//   engine::data::LoadErrors errors;
//   auto ctrl = engine::anim::AnimatorController::Load(json, "arms.json", errors);  // null on error
//
// An override set keeps a base controller's states and transitions and swaps some of its clips
// for others (another name, length and events), e.g. per weapon model.
#include "engine/data/Record.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::anim {

struct AnimationEventDef {
    float time = 0.0f;    // normalised time in the clip, 0..1
    std::string function; // operation registered by a component of the animator's object
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
};
template <class V> void visit(AnimationEventDef& r, V& v) {
    v("time", r.time);
    v("function", r.function);
    v("intParameter", r.intParameter);
    v("floatParameter", r.floatParameter);
    v("stringParameter", r.stringParameter);
}

struct AnimationClipDef {
    std::string name;
    float length = 1.0f; // seconds
    bool loop = false;
    std::vector<AnimationEventDef> events;
};
template <class V> void visit(AnimationClipDef& r, V& v) {
    v("name", r.name);
    v("length", r.length);
    v("loop", r.loop);
    v("events", r.events);
}

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };
constexpr auto EnumEntries(AnimatorParameterType) {
    return std::array{
        std::pair{AnimatorParameterType::Float, "Float"}, std::pair{AnimatorParameterType::Int, "Int"},
        std::pair{AnimatorParameterType::Bool, "Bool"}, std::pair{AnimatorParameterType::Trigger, "Trigger"}};
}

struct AnimatorParameterDef {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f; // floats, ints (rounded) and bools (non-zero)
};
template <class V> void visit(AnimatorParameterDef& r, V& v) {
    v("name", r.name);
    v("type", r.type);
    v("default", r.defaultValue);
}

// If / IfNot test bools and triggers; the others compare floats and ints with `threshold`.
enum class ConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };
constexpr auto EnumEntries(ConditionMode) {
    return std::array{
        std::pair{ConditionMode::If, "If"},           std::pair{ConditionMode::IfNot, "IfNot"},
        std::pair{ConditionMode::Greater, "Greater"}, std::pair{ConditionMode::Less, "Less"},
        std::pair{ConditionMode::Equals, "Equals"},   std::pair{ConditionMode::NotEqual, "NotEqual"}};
}

struct AnimatorConditionDef {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};
template <class V> void visit(AnimatorConditionDef& r, V& v) {
    v("parameter", r.parameter);
    v("mode", r.mode);
    v("threshold", r.threshold);
}

// From `from` (a state name, or "Any" for any state) to `to`, when every condition holds and,
// with `hasExitTime`, once the state's normalised time reaches `exitTime` (for a looping state:
// each time a loop crosses it). Triggers used by the conditions are consumed when it is taken.
struct AnimatorTransitionDef {
    std::string from;
    std::string to;
    std::vector<AnimatorConditionDef> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;            // cross-fade, seconds
    bool canTransitionToSelf = false; // "Any" transitions only
};
template <class V> void visit(AnimatorTransitionDef& r, V& v) {
    v("from", r.from);
    v("to", r.to);
    v("conditions", r.conditions);
    v("hasExitTime", r.hasExitTime);
    v("exitTime", r.exitTime);
    v("duration", r.duration);
    v("canTransitionToSelf", r.canTransitionToSelf);
}

struct AnimatorStateDef {
    std::string name;
    std::string clip; // a clip of the controller; empty: a silent clip of 1 s
    float speed = 1.0f;
    std::string speedParameter; // float parameter multiplying `speed`; empty: none
};
template <class V> void visit(AnimatorStateDef& r, V& v) {
    v("name", r.name);
    v("clip", r.clip);
    v("speed", r.speed);
    v("speedParameter", r.speedParameter);
}

struct AnimatorLayerDef {
    std::string name;
    float weight = 1.0f;
    std::string defaultState; // empty: the first state
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransitionDef> transitions;
};
template <class V> void visit(AnimatorLayerDef& r, V& v) {
    v("name", r.name);
    v("weight", r.weight);
    v("defaultState", r.defaultState);
    v("states", r.states);
    v("transitions", r.transitions);
}

struct AnimatorControllerDef {
    std::string name;
    std::vector<AnimatorParameterDef> parameters;
    std::vector<AnimationClipDef> clips;
    std::vector<AnimatorLayerDef> layers;
};
template <class V> void visit(AnimatorControllerDef& r, V& v) {
    v("name", r.name);
    v("parameters", r.parameters);
    v("clips", r.clips);
    v("layers", r.layers);
}

// 32-bit FNV-1a of a name: the id animators accept in place of names.
constexpr int StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    }
    return static_cast<int>(h);
}

// A validated controller with names resolved to indices. Shared read-only by animators.
class AnimatorController {
public:
    struct Condition {
        int parameter = -1;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition {
        int from = -1; // -1: any state
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        float duration = 0.0f;
        bool canTransitionToSelf = false;
    };
    struct State {
        std::string name;
        int hash = 0;
        int clip = -1; // index in clips(); -1: silent 1 s clip
        float speed = 1.0f;
        int speedParameter = -1;
    };
    struct Layer {
        std::string name;
        float weight = 1.0f;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> transitions; // in authored order
    };
    struct Parameter {
        std::string name;
        int hash = 0;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float defaultValue = 0.0f;
    };

    // Null (with every problem in `errors`) when a name is missing, duplicated or unresolved.
    static std::shared_ptr<const AnimatorController>
    Create(const AnimatorControllerDef& def, const std::string& file, data::LoadErrors& errors);
    static std::shared_ptr<const AnimatorController> Load(const data::Json& json, const std::string& file,
                                                          data::LoadErrors& errors);

    const std::string& name() const { return name_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<AnimationClipDef>& clips() const { return clips_; }
    const std::vector<Layer>& layers() const { return layers_; }
    // -1 when absent.
    int ParameterIndex(int hash) const;
    int ClipIndex(std::string_view name) const;

private:
    std::string name_;
    std::vector<Parameter> parameters_;
    std::vector<AnimationClipDef> clips_;
    std::vector<Layer> layers_;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

struct ClipOverrideDef {
    std::string original;                 // clip name in the base controller
    std::optional<AnimationClipDef> clip; // replacement; none keeps the original
};
template <class V> void visit(ClipOverrideDef& r, V& v) {
    v("original", r.original);
    v("clip", r.clip);
}

// An override set as authored: its name, the base controller's name (for the loader that finds
// it) and the replaced clips.
struct AnimatorOverrideDef {
    std::string name;
    std::string controller;
    std::vector<ClipOverrideDef> overrides;
};
template <class V> void visit(AnimatorOverrideDef& r, V& v) {
    v("name", r.name);
    v("controller", r.controller);
    v("overrides", r.overrides);
}

// A base controller with some clips replaced. Overrides of clips the base lacks are reported.
class AnimatorOverrideController {
public:
    struct Override {
        const AnimationClipDef* original = nullptr; // in the base
        std::optional<AnimationClipDef> clip;
        // The clip that plays: the replacement, else the original.
        const AnimationClipDef& effective() const { return clip ? *clip : *original; }
    };

    // One entry per clip of the base, in the base's order; `overrides` fill them. Null when
    // `base` is null; unknown originals are reported in `errors` and skipped.
    static std::shared_ptr<const AnimatorOverrideController>
    Create(std::string name, AnimatorControllerPtr base, const std::vector<ClipOverrideDef>& overrides,
           const std::string& file, data::LoadErrors& errors);

    // Reads an AnimatorOverrideDef; `base` must be the controller it names (a different name is
    // reported). Null when the JSON is malformed or the base is missing.
    static std::shared_ptr<const AnimatorOverrideController> Load(const data::Json& json,
                                                                  const std::string& file,
                                                                  AnimatorControllerPtr base,
                                                                  data::LoadErrors& errors);

    const std::string& name() const { return name_; }
    const AnimatorControllerPtr& base() const { return base_; }
    const std::vector<Override>& overrides() const { return overrides_; }
    // The clip a base clip index plays under this override set.
    const AnimationClipDef& ClipFor(int baseClip) const {
        return overrides_[static_cast<size_t>(baseClip)].effective();
    }

private:
    std::string name_;
    AnimatorControllerPtr base_;
    std::vector<Override> overrides_;
};

using AnimatorOverridePtr = std::shared_ptr<const AnimatorOverrideController>;

} // namespace engine::anim
