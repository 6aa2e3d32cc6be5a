// The two spawn flows against a scripted spawner: burst sizes, cooldown, alive cap, failed
// frames, draws that create nothing, and the weighted template draw.
#include "game/zombies/spawning/ContinuousSpawnFlow.h"
#include "game/zombies/spawning/FixedCountSpawnFlow.h"
#include "game/zombies/spawning/ZombieWeight.h"

#include <deque>
#include <gtest/gtest.h>

namespace horde {
namespace {

// A selector that succeeds unless the next scripted answer says otherwise.
class ScriptedSelector : public IZoneSelector {
public:
    // Holds references to the host's script and counter, so a test can refill the script after the
    // flow has created its selector. The host must therefore outlive the flow.
    explicit ScriptedSelector(std::deque<bool>& script, int& calls) : script_(script), calls_(calls) {}
    void Initialize(SpawnZoneList, engine::Handle<engine::GameObject>, engine::Handle<engine::GameObject>,
                    const ZombieSpawnConfig*) override {}
    // Each call uses up one scripted answer, and an empty script means success. A failure also
    // zeroes the position.
    bool TryGetSpawnPoint(glm::vec3& position) override {
        ++calls_;
        bool ok = true;
        if (!script_.empty()) {
            ok = script_.front();
            script_.pop_front();
        }
        position = ok ? glm::vec3(1, 0, 2) : glm::vec3(0);
        return ok;
    }

private:
    std::deque<bool>& script_;
    int& calls_;
};

// Stands in for the spawner. Spawning raises alive, but nothing here lowers it: a test simulates
// deaths by setting it, and moves time by setting now.
class FakeHost : public IZombieSpawnHost {
public:
    int alive = 0;
    int spawned = 0;
    bool canCreate = true;
    double now = 0.0;
    std::deque<bool> selectorScript;
    int selectorCalls = 0;

    int CurrentAliveCount() const override { return alive; }
    // A refusal leaves both tallies alone, which lets tests tell a draw that created nothing from
    // a real spawn.
    bool SpawnOneZombie(const glm::vec3&) override {
        if (!canCreate) {
            return false;
        }
        ++spawned;
        ++alive;
        return true;
    }
    // The interface makes this const, yet the selector has to consume the script and count calls,
    // hence the casts. They are valid because the fixture's host is not a const object.
    std::unique_ptr<IZoneSelector> CreateZoneSelector(const ZombieSpawnConfig&) const override {
        return std::make_unique<ScriptedSelector>(const_cast<FakeHost*>(this)->selectorScript,
                                                  const_cast<FakeHost*>(this)->selectorCalls);
    }
    SpawnZoneList GetApplicableZones() const override { return {}; }
    engine::Handle<engine::GameObject> PlayerTransform() const override { return {}; }
    engine::Handle<engine::GameObject> ArenaTransform() const override { return {}; }
    double GameTime() const override { return now; }
};

class SpawnFlowsTest : public ::testing::Test {
protected:
    SpawnFlowsTest() {
        config.cooldown = 1.0f;
        config.maxAliveZombies = 100;
    }
    // Ticks once per 1/8 s of game time (exact in binary) for `seconds`.
    void Run(IZombieSpawnFlow& flow, double seconds) {
        // The end is fixed before the loop and time moves before each tick, so a run of 1 s from 0
        // ticks eight times, the last exactly at 1.0.
        for (double end = host.now + seconds; host.now < end;) {
            host.now += 0.125;
            flow.Tick();
        }
    }
    FakeHost host;
    ZombieSpawnConfig config;
};

TEST_F(SpawnFlowsTest, FixedCountBurstThenTotalMore) {
    struct Case {
        int total, initial, burst;
    };
    // The burst is the smaller of total and initial, and never below zero: 15 with 4 gives 4, and
    // -3 with 20 gives 0.
    for (Case c : {Case{5, 20, 5}, Case{15, 20, 15}, Case{15, 4, 4}, Case{0, 20, 0}, Case{-3, 20, 0}}) {
        host = FakeHost{};
        config.initialSpawn = c.initial;
        FixedCountSpawnFlow flow;
        flow.Initialize(host, c.total, config);
        EXPECT_EQ(host.spawned, c.burst) << c.total << "/" << c.initial;
        EXPECT_EQ(flow.spawnedCount(), 0) << "the burst is not counted";
        // At a cooldown of 1 s the largest total, 15, needs under 15 s, so 60 s also shows that
        // the flow stops once it is exhausted.
        Run(flow, 60.0);
        const int total = std::max(0, c.total);
        EXPECT_EQ(flow.spawnedCount(), total);
        EXPECT_EQ(host.spawned, c.burst + total);
        EXPECT_TRUE(flow.Exhausted());
    }
}

TEST_F(SpawnFlowsTest, TimedSpawnsFollowTheCooldownFromTheFirstFrame) {
    config.initialSpawn = 0;
    ContinuousSpawnFlow flow;
    flow.Initialize(host, 999, config);
    EXPECT_EQ(host.spawned, 0);
    flow.Tick();
    EXPECT_EQ(host.spawned, 1) << "the cooldown starts elapsed";
    host.now = 0.875;
    flow.Tick();
    EXPECT_EQ(host.spawned, 1);
    // Exactly one cooldown after the spawn at time 0 is enough. The second tick at the same time
    // finds the timer restarted.
    host.now = 1.0;
    flow.Tick();
    flow.Tick();
    EXPECT_EQ(host.spawned, 2) << "one timed spawn per frame at most";
    Run(flow, 10.0);
    // The run covers 1 s to 11 s with spawns at 2, 3 and so on up to 11: ten more on top of two.
    EXPECT_EQ(host.spawned, 12);
}

TEST_F(SpawnFlowsTest, AliveCapPausesTimedSpawnsButNotTheBurst) {
    config.initialSpawn = 8;
    config.maxAliveZombies = 5;
    ContinuousSpawnFlow flow;
    flow.Initialize(host, 0, config);
    // The burst ignores the cap and leaves 8 alive against a limit of 5, so timed spawns stay
    // paused until the count drops below 5.
    EXPECT_EQ(host.spawned, 8);
    Run(flow, 5.0);
    EXPECT_EQ(host.spawned, 8);
    host.alive = 4; // some died
    Run(flow, 5.0);
    // Four alive leaves one free slot. One spawn fills it and the cap pauses the flow again for
    // the rest of the run.
    EXPECT_EQ(host.spawned, 9);
    EXPECT_EQ(host.alive, 5);
}

TEST_F(SpawnFlowsTest, FailedFramesKeepTheTimerAndDroppedBurstSlotsAreNotRetried) {
    config.initialSpawn = 4;
    host.selectorScript = {true, false, false, true};
    ContinuousSpawnFlow flow;
    flow.Initialize(host, 0, config);
    // Four burst slots use four selector calls, and the two that fail are lost.
    EXPECT_EQ(host.spawned, 2);
    EXPECT_EQ(host.selectorCalls, 4);

    host.now = 3.0;
    flow.Tick(); // spawns, timer = 3
    // Both ticks below are past the cooldown, since 4.125 - 3 is 1.125, but find no point. The
    // timer stays at 3, so the tick at 4.375 may try again. Had a failure restarted it at 4.25,
    // the next try would wait until 5.25.
    host.selectorScript = {false, false};
    host.now = 4.125;
    flow.Tick();
    host.now = 4.25;
    flow.Tick();
    EXPECT_EQ(host.spawned, 3);
    host.now = 4.375;
    flow.Tick();
    EXPECT_EQ(host.spawned, 4) << "the first frame that finds a point spawns";
    EXPECT_DOUBLE_EQ(flow.lastSpawnTime(), 4.375);
}

TEST_F(SpawnFlowsTest, DrawsThatCreateNothingAreNotCounted) {
    config.initialSpawn = 3;
    host.canCreate = false;
    FixedCountSpawnFlow flow;
    flow.Initialize(host, 3, config);
    Run(flow, 10.0);
    EXPECT_EQ(flow.spawnedCount(), 0);
    // Three burst draws and at most ten timed ones. A draw that has a point but creates nothing
    // restarts the cooldown, unlike a failed point search; otherwise each of the 80 ticks would
    // make a call.
    EXPECT_LE(host.selectorCalls, 3 + 10) << "retries are paced by the cooldown";
    host.canCreate = true;
    Run(flow, 10.0);
    EXPECT_EQ(flow.spawnedCount(), 3);
    // Three and not six: the lost burst is not made up, only the counted total.
    EXPECT_EQ(host.spawned, 3);
}

TEST_F(SpawnFlowsTest, ResetRestartsTheTallyAndTimerWithoutSpawning) {
    config.initialSpawn = 0;
    FixedCountSpawnFlow flow;
    flow.Initialize(host, 2, config);
    Run(flow, 5.0);
    EXPECT_EQ(flow.spawnedCount(), 2);
    flow.Reset();
    EXPECT_EQ(flow.spawnedCount(), 0);
    // With a cooldown of 1 s, a last spawn at -1 means the timer has already elapsed even at game
    // time 0, so the next tick spawns at once.
    EXPECT_DOUBLE_EQ(flow.lastSpawnTime(), -1.0);
    EXPECT_EQ(host.spawned, 2);
    flow.Tick();
    EXPECT_EQ(host.spawned, 3);
}

TEST(ZombieWeightTest, WeightedDraw) {
    auto list = [](std::initializer_list<float> ws) {
        std::vector<ZombieWeight> v;
        for (float w : ws) {
            v.push_back({"z" + std::to_string(v.size()), w});
        }
        return v;
    };
    // The expected index is the first entry whose running total reaches r times the sum, or -1
    // when the sum is not positive. For weights 1, 2, 1 the running totals are 1, 3 and 4: r = 0.5
    // gives 2 and lands in entry 1, while r = 0.76 gives 3.04 and lands in entry 2.
    struct Case {
        std::vector<ZombieWeight> weights;
        float r;
        int expected;
    };
    const Case cases[] = {
        {list({0, 1}), 0.0f, 0},     // r = 0 picks the first even at weight 0
        {list({0, 1}), 0.001f, 1},   //
        {list({1, 0}), 1.0f, 0},     // the zero-weight second entry is never reached
        {list({1, 2, 1}), 0.5f, 1},  // threshold 2 falls in the second entry
        {list({1, 2, 1}), 0.76f, 2}, //
        {list({1, 2, 1}), 1.0f, 2},  //
        {list({}), 0.5f, -1},        // nothing to draw
        {list({0, 0, 0}), 0.0f, -1}, // every weight off: nothing is drawn
        {list({-1, -2}), 0.5f, -1},  //
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PickZombieWeight(c.weights, c.r), c.expected) << c.weights.size() << " r=" << c.r;
    }
}

} // namespace
} // namespace horde
