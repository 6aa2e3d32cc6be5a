/*
 * Drives a state machine by hand and checks the order of its callbacks and its timed transitions.
 * States write their enter, update and leave calls to one shared list, and the clock is advanced
 * explicitly, so nothing depends on wall time.
 */
#include "game/toolkit/fsm/FiniteStateMachine.h"

#include "engine/loop/Clock.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace VARN::Toolkit {
namespace {

struct TestState : StateBase<TestState> {
    using StateBase::StateBase;
};

class FiniteStateMachineTest : public ::testing::Test {
protected:
    // The callbacks hold the state by reference, so it must outlive the machine's use of it.
    // Untracked states simply have no actions, which the machine accepts.
    void Track(TestState& s) {
        s.startAction = [this, &s] { calls.push_back("enter " + s.name()); };
        s.updateAction = [this, &s] { calls.push_back("update " + s.name()); };
        s.leaveAction = [this, &s] { calls.push_back("leave " + s.name()); };
    }
    engine::Clock clock;
    FiniteStateMachine<TestState> fsm{clock};
    TestState a{"a"}, b{"b"}, c{"c"};
    std::vector<std::string> calls;
};

TEST_F(FiniteStateMachineTest, TransitionsLeaveThenEnterAndReenteringTheSameStateRunsBoth) {
    Track(a);
    Track(b);
    fsm.SetState(nullptr);
    EXPECT_EQ(fsm.CurrentState(), nullptr);
    fsm.SetState(&a);
    fsm.Update();
    fsm.SetState(&b);
    fsm.SetState(&b);
    // Null is ignored rather than clearing the machine: b stays current and no "leave b" is added.
    fsm.SetState(nullptr);
    EXPECT_EQ(fsm.CurrentState(), &b);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"enter a", "update a", "leave a", "enter b", "leave b", "enter b"}));
}

TEST_F(FiniteStateMachineTest, AStateMaySwitchFromItsEnterActionAndTheInnerTransitionCompletesFirst) {
    Track(b);
    Track(c);
    a.startAction = [this] {
        calls.push_back("enter a");
        // By now a is already the current state, so this nested call leaves a and enters b before
        // returning. Code after it in the action runs with b current.
        fsm.SetState(&b);
        calls.push_back("enter a done");
    };
    a.leaveAction = [this] { calls.push_back("leave a"); };
    fsm.SetState(&a);
    EXPECT_EQ(fsm.CurrentState(), &b);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter a", "leave a", "enter b", "enter a done"}));
}

TEST_F(FiniteStateMachineTest, TimedTransitionsCountGameTimeFromTheStateEntry) {
    a.SetAutoTransition(&b, 1.0f);
    // Time passes before the entry, so a duration counted from the clock's start would be too
    // long.
    clock.Advance(5.0 / 60.0);
    fsm.SetState(&a);
    clock.SetTimeScale(0.5f);
    for (int i = 0; i < 6; ++i) {
        clock.Advance(0.3); // 1.8 s real, 0.9 s game
        fsm.Update();
    }
    EXPECT_EQ(fsm.CurrentState(), &a);
    EXPECT_NEAR(fsm.GetCurrentStateDuration(), 0.9f, 1e-4f);
    // The seventh step adds 0.15 s of game time: 0.9 + 0.15 = 1.05, past the 1.0 limit.
    clock.Advance(0.3);
    fsm.Update();
    EXPECT_EQ(fsm.CurrentState(), &b);
    // The new state starts at zero; the 0.05 s overshoot is not carried over.
    EXPECT_NEAR(fsm.GetCurrentStateDuration(), 0.0f, 1e-6f);
}

} // namespace
} // namespace VARN::Toolkit
