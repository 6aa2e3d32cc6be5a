#pragma once
// The animator: plays the states of a controller, one per layer, advancing them on the scene's
// scaled time, taking transitions on parameters, triggers and exit times, and firing the
// clips' events. It produces no pose (the engine has no skeletal clips); the game reads state
// names and times, and clips drive the game through events.
//
//   auto* a = go->AddComponent<engine::anim::Animator>(controller);
//   a->SetFloat("Gait", 1.0f);  a->SetBool("Holstered", true);  a->SetTrigger("ThrowGrenade");
//   a->Play("Unholster", layer, 0.0f);
//   a->GetCurrentStateInfo(0).IsName("Idle");
//
// Bad input: unknown parameters, states and layers log a warning once per name and do nothing
// (getters return 0/false); NaN values are ignored with a warning; a parameter set with the
// wrong kind (SetBool on a float) warns once and does nothing.
//
// Animators step in the scene's AnimatorSystem after Update and before LateUpdate, so
// LateUpdate sees this frame's states. Per step: advance each layer's time by
// dt * speed * state speed, fire the events crossed (once per loop, also when the step jumps
// over them), then take at most one transition per layer.
// Disabling an animator freezes it; enabling it again resets states and parameters to the
// controller's defaults unless `keepStateOnDisable`.
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

#include <string_view>
#include <vector>

namespace engine::anim {

struct AnimatorStateInfo {
    const std::string* nameRef = nullptr;
    int hash = 0;
    float normalizedTime = 0.0f; // unbounded: 2.5 is halfway through a looping state's third loop
    float length = 0.0f;         // seconds of the playing clip
    float speed = 1.0f;
    bool loop = false;
    bool valid() const { return nameRef != nullptr; }
    std::string_view name() const { return nameRef ? std::string_view(*nameRef) : std::string_view(); }
    bool IsName(std::string_view n) const { return name() == n; }
};

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(AnimatorControllerPtr controller);

    // Controller in use; the override set's base when an override set is in use. Changing it
    // restarts every layer at its default state with default parameters.
    const AnimatorControllerPtr& runtimeController() const { return controller_; }
    const AnimatorOverridePtr& overrideController() const { return override_; }
    void SetController(AnimatorControllerPtr controller);
    void SetController(AnimatorOverridePtr overrideSet);
    bool hasController() const { return controller_ != nullptr; }

    // Parameters, by name or StringToHash id.
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value, name); }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value, name); }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value, name); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name), name); }
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name), name); }
    void SetFloat(int id, float value, std::string_view nameForLog = {});
    void SetInteger(int id, int value, std::string_view nameForLog = {});
    void SetBool(int id, bool value, std::string_view nameForLog = {});
    void SetTrigger(int id, std::string_view nameForLog = {});
    void ResetTrigger(int id, std::string_view nameForLog = {});
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const; // also a trigger's pending flag
    // No warning: for callers that check names against the controller.
    bool HasParameter(std::string_view name) const { return HasParameter(StringToHash(name)); }
    bool HasParameter(int id) const;
    bool HasParameterOfType(int id, AnimatorParameterType type) const;

    // Starts `state` at `normalizedTime` (0..1). Layer -1: the first layer holding the state.
    // Cancels a transition in progress. Events from `normalizedTime` on fire.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
    // Like Play, but cross-fades over `duration` seconds.
    void CrossFade(std::string_view state, float duration, int layer = -1, float normalizedTime = 0.0f);
    bool HasState(int layer, std::string_view state) const;
    // Seconds `state` plays for at a speed parameter of 1: its clip (under the override set in
    // use) over the state's own speed. 0, without a warning, when no layer holds it.
    float StateDuration(std::string_view state, int layer = -1) const;

    int layerCount() const { return static_cast<int>(layers_.size()); }
    // -1 (and a warning once) when absent.
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    // Clamped to 0..1.
    void SetLayerWeight(int layer, float weight);

    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    // The state being faded to; invalid when not in a transition.
    AnimatorStateInfo GetNextStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // Playback speed of the whole animator (>= 0; NaN and negative ignored with a warning).
    float speed() const { return speed_; }
    void SetSpeed(float s);

    bool keepStateOnDisable = false;

    // Steps the animator by `dt` seconds (the AnimatorSystem calls it with the scene's delta).
    void Step(float dt);
    // Back to the default states and parameter values.
    void Rebind();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;
    struct LayerState {
        int state = 0;
        float time = 0.0f; // normalised
        int next = -1;     // cross-fade target
        float nextTime = 0.0f;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
        bool enteredAt = true; // the next step includes its start time in event firing
        bool nextEnteredAt = true;
        float weight = 1.0f;
    };
    const AnimationClipDef* Clip(const AnimatorController::State& s) const;
    float StateSpeed(const AnimatorController::State& s) const;
    float StateLength(const AnimatorController::State& s) const;
    void Advance(const AnimatorController::Layer& layer, int stateIndex, float& time, bool& entered,
                 float dt);
    void FireEvents(const AnimationClipDef& clip, float from, float to, bool includeFrom);
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    void ConsumeTriggers(const AnimatorController::Transition& t);
    void Enter(LayerState& ls, int state, float normalizedTime, float fade);
    int ParamIndex(int id, std::string_view name, AnimatorParameterType type, bool warn) const;
    int FindStateLayer(std::string_view state, int layer, int& stateIndex) const;
    void Warn(std::string_view what, std::string_view name) const;

    AnimatorControllerPtr controller_;
    AnimatorOverridePtr override_;
    std::vector<float> values_; // one per parameter; bools and triggers as 0/1
    std::vector<LayerState> layers_;
    float speed_ = 1.0f;
    bool everEnabled_ = false;
    uint32_t generation_ = 0; // bumped when a state is entered, so an event handler that plays
                              // another state ends the old one's step
    size_t registryIndex_ = SIZE_MAX;
};

} // namespace engine::anim
