/*
 * Starts coroutine tasks on a scene and steps them with Frame, checking in which frame each one
 * resumes, ends or is stopped. Start runs a task at once up to its first wait; the rest runs
 * inside later frames. The tests cover scaled and real time, nested tasks, exceptions, owners that
 * go away, and Stop. Tasks report through references or pointers to the test's locals, which must
 * still exist whenever a task resumes.
 */
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/sequence/Task.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::GameObject;
using engine::Scene;
using engine::SequenceId;
using engine::Task;

constexpr double kFrame = 1.0 / 60.0;

struct Host : Component {};

// Frames until `done` turns true (the frame that resumed the sequence counts), or -1.
int FramesUntil(Scene& scene, const bool& done, int maxFrames = 1000) {
    for (int i = 1; i <= maxFrames; ++i) {
        scene.Frame(kFrame);
        if (done) {
            return i;
        }
    }
    return -1;
}

// The duration is copied into the coroutine frame, but done is a reference and must be valid when
// the wait ends.
Task Scaled(float seconds, bool& done) {
    co_await engine::WaitSeconds(seconds);
    done = true;
}
Task Real(float seconds, bool& done) {
    co_await engine::WaitRealSeconds(seconds);
    done = true;
}

TEST(SequenceTime, ScaledAndRealWaitsUnderTimeScales) {
    struct Case {
        float scale;
        bool real;
        float seconds;
        int frames; // -1: never within 1000 frames
    };
    // At scale 0.25 a frame adds 1/240 s of game time, so one scaled second takes 240 frames,
    // while a real second takes 60 at each scale. Zero and negative waits end on the first frame,
    // even with game time stopped. The counts are exact: rounding in the summed frame times must
    // not cost an extra frame.
    const Case cases[] = {
        {1.0f, false, 1.0f, 60}, {1.0f, true, 1.0f, 60},  {0.25f, false, 1.0f, 240}, {0.25f, true, 1.0f, 60},
        {0.0f, false, 1.0f, -1}, {0.0f, true, 1.0f, 60},  {1.0f, false, 0.0f, 1},    {0.0f, false, 0.0f, 1},
        {0.25f, true, 0.0f, 1},  {1.0f, false, -3.0f, 1},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so that neither clock time nor an unfinished sequence carries
        // over.
        Scene scene;
        scene.clock().SetTimeScale(c.scale);
        bool done = false;
        scene.sequences().Start(c.real ? Real(c.seconds, done) : Scaled(c.seconds, done));
        EXPECT_FALSE(done) << "never resumes in the frame it was entered";
        EXPECT_EQ(FramesUntil(scene, done), c.frames)
            << "scale " << c.scale << (c.real ? " real " : " scaled ") << c.seconds << " s";
    }
}

TEST(SequenceTime, FrameAndConditionWaits) {
    Scene scene;
    scene.clock().SetTimeScale(0.0f); // neither depends on game time
    std::vector<int> marks;
    bool gate = false;
    // The lambda is kept in a variable because its coroutine reads the captures through the lambda
    // object. That object must live until the last resume, so calling a temporary here would leave
    // them dangling.
    auto seq = [&]() -> Task {
        marks.push_back(0);
        co_await engine::NextFrame();
        marks.push_back(1);
        co_await engine::WaitUntil([&] { return gate; });
        marks.push_back(2);
    };
    scene.sequences().Start(seq());
    EXPECT_EQ(marks, (std::vector<int>{0}));
    // Resumes from NextFrame and runs on into WaitUntil, where the closed gate holds it.
    scene.Frame(kFrame);
    EXPECT_EQ(marks, (std::vector<int>{0, 1}));
    gate = true; // true already, but checked from the next frame on
    EXPECT_EQ(marks, (std::vector<int>{0, 1}));
    scene.Frame(kFrame);
    EXPECT_EQ(marks, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(scene.sequences().RunningCount(), 0u);
}

Task Inner(std::vector<std::string>& log, bool fail) {
    log.push_back("inner start");
    co_await engine::WaitSeconds(0.5f);
    if (fail) {
        throw std::runtime_error("inner broke");
    }
    log.push_back("inner end");
}

Task Outer(std::vector<std::string>& log, bool fail) {
    log.push_back("outer start");
    // Inner starts at once, in the same call. If it throws, the lines below do not run and the
    // whole sequence ends.
    co_await Inner(log, fail);
    log.push_back("outer after inner");
    co_await engine::WaitSeconds(0.5f);
    log.push_back("outer end");
}

TEST(SequenceNesting, NestedTaskRunsInsideItsCaller) {
    Scene scene;
    std::vector<std::string> log;
    SequenceId id = scene.sequences().Start(Outer(log, false));
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    // 30 frames of 1/60 s make up Inner's 0.5 s. Outer goes on in the very frame in which Inner
    // ends, then needs 30 more for its own wait.
    for (int i = 0; i < 30; ++i) {
        scene.Frame(kFrame);
    }
    EXPECT_EQ(log,
              (std::vector<std::string>{"outer start", "inner start", "inner end", "outer after inner"}));
    EXPECT_TRUE(scene.sequences().IsRunning(id));
    for (int i = 0; i < 30; ++i) {
        scene.Frame(kFrame);
    }
    EXPECT_EQ(log.back(), "outer end");
    EXPECT_FALSE(scene.sequences().IsRunning(id));
}

TEST(SequenceErrors, ExceptionEndsOnlyItsOwnSequence) {
    engine::LogCapture capture;
    Scene scene;
    std::vector<std::string> log;
    bool otherDone = false;
    SequenceId bad = scene.sequences().Start(Outer(log, true));
    scene.sequences().Start(Scaled(1.0f, otherDone));
    // 120 frames are 2 s, enough for both the failure at 0.5 s and the other sequence's one-second
    // wait.
    for (int i = 0; i < 120; ++i) {
        scene.Frame(kFrame);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"})) << "the caller must not go on";
    EXPECT_FALSE(scene.sequences().IsRunning(bad));
    EXPECT_TRUE(otherDone);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "inner broke"), 1);

    // A throwing condition ends its sequence the same way.
    auto throwing = []() -> Task {
        co_await engine::WaitUntil([]() -> bool { throw std::runtime_error("bad condition"); });
    };
    SequenceId cond = scene.sequences().Start(throwing());
    scene.Frame(kFrame);
    EXPECT_FALSE(scene.sequences().IsRunning(cond));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "bad condition"), 1);
}

TEST(SequenceOwnership, OwnerDestroyedOrDeactivatedStopsItsSequences) {
    struct Case {
        const char* what;
        void (*act)(Scene&, GameObject*, Host*);
    };
    const Case cases[] = {
        {"object destroyed", [](Scene& s, GameObject* go, Host*) { s.Destroy(go); }},
        {"component destroyed", [](Scene& s, GameObject*, Host* h) { s.Destroy(h); }},
        {"parent destroyed", [](Scene& s, GameObject* go, Host*) { s.Destroy(go->parent()); }},
        {"object deactivated", [](Scene&, GameObject* go, Host*) { go->SetActive(false); }},
    };
    for (const Case& c : cases) {
        Scene scene;
        GameObject* parent = scene.CreateObject("parent");
        GameObject* go = scene.CreateObject("go", parent);
        Host* host = go->AddComponent<Host>();
        int ticks = 0;
        // Its destructor runs when the coroutine frame is destroyed. The loop below has no exit,
        // so the flag can turn false only if the sequence is torn down from outside.
        struct Alive {
            bool* flag;
            ~Alive() { *flag = false; }
        };
        bool frameAlive = true;
        auto loop = [](int& t, bool* alive) -> Task {
            Alive guard{alive};
            for (;;) {
                ++t;
                co_await engine::NextFrame();
            }
        };
        SequenceId id = host->StartSequence(loop(ticks, &frameAlive));
        scene.Frame(kFrame);
        // One tick comes from StartSequence, which runs to the first wait, and one from the frame.
        EXPECT_EQ(ticks, 2) << c.what;
        c.act(scene, go, host);
        // Ticks must stay at 2 even in the first frame after the act, so a sequence does not get
        // the last round of updates that a destroyed object's hooks still get.
        scene.Frame(kFrame);
        scene.Frame(kFrame);
        EXPECT_EQ(ticks, 2) << c.what << ": nothing runs once the owner is going";
        EXPECT_FALSE(scene.sequences().IsRunning(id)) << c.what;
        EXPECT_FALSE(frameAlive) << c.what << ": the coroutine frame is freed";
    }
}

TEST(SequenceOwnership, StartingOnAnInactiveComponentIsRefused) {
    engine::LogCapture capture;
    Scene scene;
    GameObject* go = scene.CreateObject("sleeping");
    // Inactive before the component is added, so host has at no time been enabled. The refused
    // start logs an error and returns an id that tests false.
    go->SetActive(false);
    Host* host = go->AddComponent<Host>();
    bool done = false;
    SequenceId id = host->StartSequence(Scaled(0.0f, done));
    EXPECT_FALSE(id);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Sequence not started"), 1);
}

TEST(SequenceStop, StopFromInsideAndFromOutside) {
    Scene scene;
    SequenceId self{};
    int afterStop = 0;
    bool reachedEnd = false;
    auto stopsItself = [&]() -> Task {
        // This wait lets Start return and fill in self, which is captured by reference; without
        // it, Stop would be given the empty id.
        co_await engine::NextFrame();
        // Stopping the running sequence does not cut it off here. It takes effect at the next
        // wait, so afterStop becomes 1 and reachedEnd stays false.
        scene.sequences().Stop(self);
        ++afterStop; // runs on to its next wait
        co_await engine::NextFrame();
        reachedEnd = true;
    };
    self = scene.sequences().Start(stopsItself());
    bool victimDone = false;
    // Needs about 6 frames for its 0.1 s, but the killer stops it in the first. The 20 frames
    // below would be plenty for it to finish otherwise.
    SequenceId victim = scene.sequences().Start(Scaled(0.1f, victimDone));
    auto killer = [&]() -> Task {
        co_await engine::NextFrame();
        scene.sequences().Stop(victim);
    };
    scene.sequences().Start(killer());
    for (int i = 0; i < 20; ++i) {
        scene.Frame(kFrame);
    }
    EXPECT_EQ(afterStop, 1);
    EXPECT_FALSE(reachedEnd);
    EXPECT_FALSE(victimDone);
    EXPECT_EQ(scene.sequences().RunningCount(), 0u);
    scene.sequences().Stop(SequenceId{12345}); // unknown id: nothing
}

TEST(SequenceStop, SequenceStartedFromASequenceRunsAtOnce) {
    Scene scene;
    std::vector<int> marks;
    // Must outlive the sequence, like parent, since both coroutines read their captures through
    // the lambda objects.
    auto child = [&]() -> Task {
        marks.push_back(2);
        co_await engine::NextFrame();
        marks.push_back(4);
    };
    auto parent = [&]() -> Task {
        co_await engine::NextFrame();
        marks.push_back(1);
        scene.sequences().Start(child());
        marks.push_back(3);
    };
    scene.sequences().Start(parent());
    scene.Frame(kFrame);
    // The child's first part runs inside Start, which puts 2 between 1 and 3. Its NextFrame means
    // the following frame, though it was started during this one, so 4 is still to come.
    EXPECT_EQ(marks, (std::vector<int>{1, 2, 3}));
    scene.Frame(kFrame);
    EXPECT_EQ(marks, (std::vector<int>{1, 2, 3, 4}));
}

} // namespace
