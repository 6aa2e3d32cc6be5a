#pragma once
// A small finite state machine over states of type T (derived from StateBase<T>).
//
//   FiniteStateMachine<MyState> fsm(scene.clock());
//   fsm.SetState(&idle);      // leave current, stamp the game time, enter `idle`
//   fsm.Update();             // once per frame: update action, then the timed transition
//
// - SetState(null) is ignored. Setting the current state again leaves and re-enters it.
// - A state may call SetState from its own enter action; the inner transition completes first.
// - Durations are game time (the scaled clock), so they stretch under bullet time.
#include "engine/loop/Clock.h"

#include <functional>
#include <string>

namespace VARN::Toolkit {

template <class T> class StateBase {
public:
    using Action = std::function<void()>;

    explicit StateBase(std::string name = {}) : name_(std::move(name)) {}
    virtual ~StateBase() = default;

    float MaxDuration = 0.0f;
    T* NextState = nullptr; // null: no timed transition
    Action startAction;
    Action updateAction;
    Action leaveAction;

    void SetAutoTransition(T* nextState, float duration) {
        NextState = nextState;
        MaxDuration = duration;
    }
    void Enter() {
        if (startAction) {
            startAction();
        }
    }
    void Update() {
        if (updateAction) {
            updateAction();
        }
    }
    void Leave() {
        if (leaveAction) {
            leaveAction();
        }
    }
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

template <class T> class FiniteStateMachine {
public:
    explicit FiniteStateMachine(const engine::Clock& clock) : clock_(clock) {}

    T* CurrentState() const { return current_; }
    // Makes `state` current without running any action (for set-up and tests).
    void SetCurrentState(T* state) { current_ = state; }
    double currentStateStartTime() const { return startTime_; }

    void SetState(T* state) {
        if (state == nullptr) {
            return;
        }
        if (current_ != nullptr) {
            current_->Leave();
        }
        startTime_ = clock_.time();
        current_ = state;
        state->Enter();
    }

    void Update() {
        if (current_ != nullptr) {
            current_->Update();
        }
        if (current_ != nullptr && current_->NextState != nullptr &&
            current_->MaxDuration <= GetCurrentStateDuration()) {
            SetState(current_->NextState);
        }
    }

    float GetCurrentStateDuration() const { return static_cast<float>(clock_.time() - startTime_); }

private:
    const engine::Clock& clock_;
    T* current_ = nullptr;
    double startTime_ = 0.0;
};

} // namespace VARN::Toolkit
