#include "engine/anim/Animator.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/log/WarnOnce.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace engine::anim;

// Reading and loading append to one error list, so each problem in the data shows up as its own
// test failure. A missing controller is caught later, by the hasController assertion in SetUp.
AnimatorControllerPtr LoadArms() {
    data::LoadErrors errors;
    auto json = data::ReadJsonFile(std::string(HORDE_TEST_DATA_DIR) + "/anim/arms.json", errors);
    EXPECT_TRUE(json.has_value());
    auto ctrl = AnimatorController::Load(*json, "arms.json", errors);
    for (const auto& e : errors) {
        ADD_FAILURE() << e.ToString();
    }
    return ctrl;
}

// Records the animation events its object's animator fires, with the state time at each.
struct EventLog : Component, AnimationEventReceiver {
    std::vector<std::string> names;
    // Runs parallel to names: each event adds one entry to both, so index i describes the same
    // event, and both must be cleared together.
    std::vector<int> ints;
    EventLog() {
        // Just these four function names are subscribed; an event with another name leaves the log
        // unchanged.
        for (const char* n : {"OnFootstep", "OnAnimationThrow", "OnReloadEnded", "OnReloadLoop"}) {
            On(n, [this](const AnimationEvent& e) {
                names.push_back(e.function);
                ints.push_back(e.intParameter);
            });
        }
    }
    int Count(const std::string& n) const {
        return static_cast<int>(std::count(names.begin(), names.end(), n));
    }
};

// The raw pointers refer to objects made through scene and are not deleted here. They are valid
// only while scene keeps those objects.
struct AnimatorFixture : ::testing::Test {
    Scene scene;
    GameObject* go = nullptr;
    Animator* anim = nullptr;
    EventLog* events = nullptr;
    void SetUp() override {
        // A key that an earlier test in the same process already warned about would stay silent
        // here and break the exact warning counts.
        ResetWarnOnce();
        go = scene.CreateObject("Arms");
        events = go->AddComponent<EventLog>();
        anim = go->AddComponent<Animator>(LoadArms());
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use anim
        // without checking it again.
        ASSERT_TRUE(anim->hasController());
    }
    // Advances in whole steps, so the total can pass the requested time by part of a step. The
    // 1e-4 margin keeps rounding in t from adding one step too many: Run(0.15f, 0.05f) takes three
    // steps, and Run(2.6f, 2.6f) takes one.
    void Run(float seconds, float dt) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            anim->Step(dt);
        }
    }
};

TEST_F(AnimatorFixture, TriggerTakesAnyStateTransitionOnceAndExitTimeReturns) {
    anim->Step(0.1f);
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Idle"));
    anim->SetTrigger("ThrowGrenade");
    anim->Step(0.01f);
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Throw"));
    EXPECT_FALSE(anim->GetBool("ThrowGrenade")) << "a taken transition consumes its trigger";
    // Throw lasts 0.8 s; it must not restart itself while the trigger is clear, and leaves at exit time 1.
    Run(0.7f, 0.05f);
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Throw"));
    // 0.7 s of 0.8 s is 0.875. The 0.01 s step that took the transition is not counted into Throw;
    // with it the value would be 0.71 / 0.8 = 0.8875, outside the tolerance.
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.875f, 1e-3f);
    // Brings Throw to 0.85 s, past its 0.8 s length, so the exit to Idle falls inside this run.
    Run(0.15f, 0.05f);
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Idle"));
    EXPECT_EQ(events->Count("OnAnimationThrow"), 1);
}

TEST_F(AnimatorFixture, ResetTriggerCancelsAPendingTrigger) {
    anim->SetTrigger("ThrowGrenade");
    // Both calls come before the next Step, which is where a pending trigger would be taken, so
    // nothing is left to leave Idle for.
    anim->ResetTrigger("ThrowGrenade");
    anim->Step(0.1f);
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorFixture, LoopingEventFiresOncePerLoopWhateverTheFrameSteps) {
    // The expected count is how many of the event times 0.5, 1.5, 2.5 and so on are passed by
    // speed times seconds. At half speed, 3.2 s plays 1.6 loops and gives 2 events, while 2.7 s
    // plays 1.35 loops and gives 1. The step size must not matter: one 2.6 s step still has to
    // fire all 3.
    struct Case {
        const char* label;
        float speed;
        float dt;
        float seconds;
        int expected;
    };
    // Idle: 1 s loop, event at 0.5.
    const Case cases[] = {
        {"small steps", 1.0f, 1.0f / 60.0f, 3.0f, 3},
        {"steps that jump over the event time", 1.0f, 0.3f, 3.0f, 3},
        {"one step over several loops", 1.0f, 2.6f, 2.6f, 3},
        {"half speed", 0.5f, 1.0f / 60.0f, 3.2f, 2},
        {"half speed, coarse steps", 0.5f, 0.45f, 2.7f, 1},
        {"speed zero", 0.0f, 0.1f, 3.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The counts hold only if Idle starts from time 0, so the playback left by the previous
        // case has to be undone first.
        anim->Rebind();
        anim->SetSpeed(c.speed);
        events->names.clear();
        events->ints.clear();
        Run(c.seconds, c.dt);
        EXPECT_EQ(events->Count("OnFootstep"), c.expected);
        // The speed-zero case logs nothing, and front() on an empty vector is undefined.
        if (!events->ints.empty()) {
            EXPECT_EQ(events->ints.front(), 1) << "event parameters reach the receiver";
        }
    }
}

TEST_F(AnimatorFixture, EventAtTheFirstFrameOfAPlayedStateFires) {
    anim->Play("Reload_Tac", -1, 0.5f); // the event sits at 0.5: the start time counts
    anim->Step(0.01f);
    EXPECT_EQ(events->Count("OnReloadEnded"), 1);
    // The first step includes its own start time, so the event exactly there fires. This second
    // step begins after it and must not fire it again.
    anim->Step(0.01f);
    EXPECT_EQ(events->Count("OnReloadEnded"), 1);
}

TEST_F(AnimatorFixture, SpeedParameterScalesTheStateAndExitTimeFollows) {
    // The parameter multiplies the state's playback speed: 0.55 s at 2x covers 1.1 s of the 2 s
    // clip, which is 0.55 of its length. Without the scaling the value would be 0.275 and the
    // event at 0.5 would not have been reached.
    anim->SetFloat("ReloadSpeed", 2.0f);
    anim->Play("Reload_Tac");
    Run(0.55f, 0.05f); // 2 s clip at double speed: a little past half way
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.55f, 1e-3f);
    EXPECT_EQ(events->Count("OnReloadEnded"), 1);
    // The total is now 1.05 s, just enough at double speed to finish the 2 s clip and return to
    // Idle.
    Run(0.5f, 0.05f);
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorFixture, OverrideSetSwapsClipLengthAndEvents) {
    data::LoadErrors errors;
    AnimationClipDef longReload{"Reload_M4", 4.0f, false, {{0.25f, "OnReloadLoop", 3, 0.0f, ""}}};
    auto set = AnimatorOverrideController::Create("M4", anim->runtimeController(), {{"Reload", longReload}},
                                                  "m4.json", errors);
    ASSERT_TRUE(set);
    EXPECT_TRUE(errors.empty());
    EXPECT_FLOAT_EQ(anim->StateDuration("Reload_Tac"), 2.0f);
    anim->SetController(set);
    EXPECT_FLOAT_EQ(anim->StateDuration("Reload_Tac"), 4.0f) << "the clip the state plays under the set";
    EXPECT_FLOAT_EQ(anim->StateDuration("Nope"), 0.0f);
    anim->Play("Reload_Tac");
    EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo(0).length, 4.0f);
    Run(1.1f, 0.1f);
    EXPECT_EQ(events->Count("OnReloadLoop"), 1);
    EXPECT_EQ(events->Count("OnReloadEnded"), 0) << "the base clip's events do not play";
    // Callers inspect overrides in order: the base clip name and the replacing clip.
    const auto& overrides = set->overrides();
    ASSERT_EQ(overrides.size(), 4u);
    EXPECT_EQ(overrides[2].original->name, "Reload");
    EXPECT_FLOAT_EQ(overrides[2].effective().length, 4.0f);
    EXPECT_FLOAT_EQ(overrides[0].effective().length, 1.0f) << "no replacement: the base clip";

    AnimatorOverrideController::Create("Bad", anim->runtimeController(), {{"Nope", std::nullopt}}, "bad.json",
                                       errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].path, "/overrides/0/original");
}

TEST_F(AnimatorFixture, LayersPlayByNameOnTheirOwnLayer) {
    EXPECT_EQ(anim->layerCount(), 2);
    const int hand = anim->GetLayerIndex("RightHand");
    ASSERT_EQ(hand, 1);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(hand), 0.5f);
    // Layer weights are capped at 1, so 3.0 is stored as 1.0 and not refused.
    anim->SetLayerWeight(hand, 3.0f);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(hand), 1.0f);
    // Hand moves on to Unholster only while Holstered is false, so true keeps the layer in Hand
    // during the 1 s run below, even once the exit time is reached.
    anim->SetBool("Holstered", true);
    anim->Play("Unholster"); // found on layer 1
    // No Step lies between: Play changes the reported state at once, and only on the layer where
    // the name was found, so layer 0 stays in Idle.
    EXPECT_TRUE(anim->GetCurrentStateInfo(1).IsName("Unholster"));
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Idle"));
    // Exit time 0.75 with a bool condition: waits for both.
    anim->Play("Hand", 1);
    Run(1.0f, 0.1f);
    EXPECT_TRUE(anim->GetCurrentStateInfo(1).IsName("Hand"));
    anim->SetBool("Holstered", false);
    Run(0.8f, 0.1f);
    EXPECT_TRUE(anim->GetCurrentStateInfo(1).IsName("Unholster"));
}

TEST_F(AnimatorFixture, CrossFadeReportsTheNextStateUntilDone) {
    anim->CrossFade("Throw", 0.2f);
    // Half of the 0.2 s fade has passed, so the target is still reported as the next state.
    anim->Step(0.1f);
    EXPECT_TRUE(anim->IsInTransition(0));
    EXPECT_TRUE(anim->GetNextStateInfo(0).IsName("Throw"));
    // 0.1 + 0.15 = 0.25 s is longer than the fade, so Throw has become the current state and the
    // transition is over.
    anim->Step(0.15f);
    EXPECT_FALSE(anim->IsInTransition(0));
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Throw"));
}

TEST_F(AnimatorFixture, BadNamesAndValuesWarnOnceAndChangeNothing) {
    // Has to exist before the bad calls, since the counts below are read from what it captures.
    LogCapture log;
    anim->SetFloat("Nope", 1.0f);
    anim->SetFloat("Nope", 2.0f);
    anim->Play("NoSuchState");
    anim->Play("NoSuchState");
    anim->SetFloat("Gait", std::nanf(""));
    anim->SetBool("Gait", true); // wrong kind
    anim->SetTrigger("Holstered");
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Nope\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"NoSuchState\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "NaN"), 1);
    // Gait keeps its default after both the NaN and the call of the wrong kind.
    EXPECT_FLOAT_EQ(anim->GetFloat("Gait"), 0.0f);
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Idle"));
    EXPECT_FALSE(anim->GetBool("Holstered"));
    EXPECT_TRUE(anim->HasParameter("Gait"));
    // Setting an unknown name must not create a parameter as a side effect.
    EXPECT_FALSE(anim->HasParameter("Nope"));
}

TEST_F(AnimatorFixture, EventWithoutReceiverWarnsOnce) {
    scene.Destroy(events);
    // The receiver has to be gone before the animator steps, so the destroy is flushed here. The
    // events pointer must not be used after this.
    scene.FlushDestroyed();
    LogCapture log;
    // 2.5 s of the 1 s Idle loop passes the event at 0.5 and again at 1.5, so the missing receiver
    // is met more than once, yet one warning is expected.
    Run(2.5f, 0.1f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no receiver for animation event \"OnFootstep\""), 1);
}

TEST_F(AnimatorFixture, SceneStepsAnimatorsAndReEnablingResetsUnlessKept) {
    anim->SetFloat("Gait", 0.7f);
    anim->Play("Throw");
    // One frame of 0.1 s in the 0.8 s Throw gives 0.125; a second step in the same frame would
    // give 0.25.
    scene.Frame(0.1);
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.125f, 1e-4f) << "stepped once by the scene";
    anim->SetEnabled(false);
    scene.Frame(0.1);
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.125f, 1e-4f)
        << "a disabled animator is frozen";
    anim->SetEnabled(true);
    // Checked before any step: re-enabling itself puts the animator back in its default state and
    // Gait back to its default value.
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(anim->GetFloat("Gait"), 0.0f);

    // With this set before the disable, the same off and on sequence keeps both the state and the
    // parameter values.
    anim->keepStateOnDisable = true;
    anim->SetFloat("Gait", 0.7f);
    anim->Play("Throw");
    anim->SetEnabled(false);
    anim->SetEnabled(true);
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Throw"));
    EXPECT_FLOAT_EQ(anim->GetFloat("Gait"), 0.7f);
}

// A handler that adds components to its own object while the animator walks them.
struct Spawner : Component, AnimationEventReceiver {
    int calls = 0;
    Spawner() {
        On("OnFootstep", [this](const AnimationEvent&) {
            ++calls;
            // Eight additions per event, so a component list that moves its storage as it grows
            // would do so in the middle of the animator's walk.
            for (int i = 0; i < 8; ++i) {
                gameObject().AddComponent<Component>();
            }
        });
    }
};

TEST_F(AnimatorFixture, HandlersMayAddComponentsAndPlayOtherStates) {
    auto* spawner = go->AddComponent<Spawner>();
    Run(1.0f, 0.1f);
    // The 1 s run passes Idle's event time once. Both receivers on the object must get it exactly
    // once, in spite of the components added meanwhile.
    EXPECT_EQ(spawner->calls, 1);
    EXPECT_EQ(events->Count("OnFootstep"), 1);
    // A handler that plays another state ends the old state's step.
    events->On("OnFootstep", [this](const AnimationEvent&) { anim->Play("Throw"); });
    // Restarts Idle from 0, so the event at 0.5 falls inside the 0.6 s run. Throw then has only
    // about 0.1 s of its 0.8 s behind it and cannot have exited yet.
    anim->Play("Idle");
    Run(0.6f, 0.1f);
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Throw"));
}

TEST_F(AnimatorFixture, HandlerThatCreatesObjectsNeedingNewServicesIsSafe) {
    // The footstep spawns objects whose components add scene services on first use, while the
    // scene is running its services.
    input::InputSystem::Of(scene); // a second service after the animators
    int spawned = 0;
    events->On("OnFootstep", [&](const AnimationEvent&) {
        for (int i = 0; i < 4; ++i) {
            GameObject* fx = scene.CreateObject("Dust");
            fx->AddComponent<render::ParticleSystem>(render::ParticleSystemDef{});
            fx->AddComponent<render::Light>();
            ++spawned;
        }
    });
    // 40 frames of 0.05 s make 2 s, which takes Idle past its event at 0.5 and at 1.5.
    for (int i = 0; i < 40; ++i) {
        scene.Frame(0.05);
    }
    // Without this check the comparison below would also pass as 0 == 0 if the handler had not
    // run.
    EXPECT_GT(spawned, 0);
    EXPECT_EQ(render::RenderWorld::Of(scene).particleSystems().size(), static_cast<size_t>(spawned));
}

TEST(AnimatorControllerLoad, ReportsEveryBrokenReferenceWithItsPath) {
    data::LoadErrors errors;
    // Each fault is of a different kind: a repeated name, a zero length, unknown clip, state and
    // parameter names, a speed parameter that exists but is not a number, and a transition without
    // conditions.
    auto json = data::ParseJson(R"({
        "name": "Broken",
        "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Go", "type": "Bool"}],
        "clips": [{"name": "A", "length": 0}],
        "layers": [{"name": "L", "defaultState": "Missing",
                    "states": [{"name": "S", "clip": "Nope"}, {"name": "T", "speedParameter": "Go"}],
                    "transitions": [{"from": "S", "to": "X", "conditions": [{"parameter": "Who"}]},
                                    {"from": "S", "to": "T"}]}]
    })",
                                "broken.json", errors);
    ASSERT_TRUE(json);
    // Any error makes the result null, but loading goes on to the end so that one pass reports all
    // of them.
    EXPECT_EQ(AnimatorController::Load(*json, "broken.json", errors), nullptr);
    std::vector<std::string> paths;
    for (const auto& e : errors) {
        paths.push_back(e.path);
    }
    // Compared as a whole vector, so the order counts too. States are reported before
    // defaultState, although the text gives defaultState first. The last path names the transition
    // itself, because its two states do exist.
    const std::vector<std::string> expected = {
        "/parameters/1/name",
        "/clips/0/length",
        "/layers/0/states/0/clip",
        "/layers/0/states/1/speedParameter",
        "/layers/0/defaultState",
        "/layers/0/transitions/0/to",
        "/layers/0/transitions/0/conditions/0/parameter",
        "/layers/0/transitions/1",
    };
    EXPECT_EQ(paths, expected);
}

} // namespace
