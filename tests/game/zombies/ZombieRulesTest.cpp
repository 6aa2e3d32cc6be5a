// The zombie's per-step rules as plain maths: steering, display mode choice and the animation
// variant draw.
#include "game/zombies/ZombieAnimVariant.h"
#include "game/zombies/ZombieDisplayMode.h"
#include "game/zombies/ZombieSteering.h"

#include <cfloat>
#include <gtest/gtest.h>
#include <set>

namespace horde {
namespace {

// A point mass driven by the steering rule alone, at 60 steps per second.
struct PointBody {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    SteeringOutput Step(SteeringInput in) {
        // The input is a copy, so the caller sets the target and limits once and the body fills in
        // its own state at each step.
        in.position = position;
        in.velocity = velocity;
        SteeringOutput out = ComputeSteering(in);
        // The steering output is a whole change of velocity for this step, not an acceleration, so
        // it is added unscaled. Only the move below is scaled by the 1/60 s step.
        velocity += out.velocityChange;
        position += velocity / 60.0f;
        return out;
    }
};

TEST(ZombieSteeringTest, WalksToTheTargetAndStandsAtAttackDistance) {
    PointBody body;
    body.position = {10, 0, 4};
    SteeringInput in;
    // The target sits 1.7 m up while the body stays at height 0. The final distance is measured on
    // x and z alone, and the last check proves that the height difference never leaks into the
    // motion.
    in.target = {0, 1.7f, 0};
    in.moveSpeed = 2.0f;
    in.moveTargetDist = 30.0f;
    in.stopDistance = 1.5f;
    float peakSpeed = 0.0f;
    // The start is about 10.8 m away, so at 2 m/s the 1.5 m mark is reached in roughly 5 s. The
    // rest of the 20 s shows that the body stays at rest there and neither creeps in nor
    // oscillates.
    for (int i = 0; i < 60 * 20; ++i) {
        body.Step(in);
        peakSpeed = std::max(peakSpeed, glm::length(body.velocity));
    }
    const float d = glm::length(glm::vec2(body.position.x, body.position.z));
    EXPECT_LE(d, 1.5f);
    EXPECT_GE(d, 1.4f) << "it stops at its reach, not on the target";
    EXPECT_LT(glm::length(body.velocity), 1e-3f);
    EXPECT_NEAR(peakSpeed, 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(body.position.y, 0.0f) << "steering never changes the vertical velocity";
}

TEST(ZombieSteeringTest, TargetBeyondRangeBrakesButKeepsTurning) {
    SteeringInput in;
    in.position = {0, 0, 0};
    in.target = {0, 0, 40};
    in.velocity = {1.5f, -2.0f, 0.5f};
    in.moveTargetDist = 30.0f;
    const SteeringOutput out = ComputeSteering(in);
    // At 40 m against a range of 30 m the brake cancels x and z in a single step. The falling
    // speed of -2 is left alone, so gravity keeps working on a braking zombie.
    EXPECT_EQ(out.velocityChange, glm::vec3(-1.5f, 0.0f, -0.5f));
    EXPECT_TRUE(out.turn);
    EXPECT_EQ(out.direction, glm::vec3(0, 0, 1));

    in.velocity = {0.05f, 0, 0}; // below the standstill threshold: left alone
    EXPECT_EQ(ComputeSteering(in).velocityChange, glm::vec3(0.0f));
}

TEST(ZombieSteeringTest, SteersAlongTheGroundPlane) {
    // This normal is about (0, 0.87, -0.5). It leans toward -Z, so the ground rises toward +Z, the
    // way the zombie is sent below.
    const glm::vec3 slope30 =
        glm::normalize(glm::vec3(0, std::cos(glm::radians(30.0f)), -std::sin(glm::radians(30.0f))));
    const glm::vec3 slope70 =
        glm::normalize(glm::vec3(0, std::cos(glm::radians(70.0f)), -std::sin(glm::radians(70.0f))));
    EXPECT_EQ(GroundNormalOrUp(true, slope30, 60.0f), slope30);
    EXPECT_EQ(GroundNormalOrUp(true, slope70, 60.0f), glm::vec3(0, 1, 0)) << "too steep counts as flat";
    EXPECT_EQ(GroundNormalOrUp(false, slope30, 60.0f), glm::vec3(0, 1, 0));

    // Walking toward +Z on the 30 degree slope should give a direction near (0, 0.5, 0.87):
    // perpendicular to the normal, with y above zero.
    SteeringInput in;
    in.target = {0, 0, 10};
    in.groundNormal = slope30;
    const SteeringOutput out = ComputeSteering(in);
    EXPECT_NEAR(glm::dot(out.direction, slope30), 0.0f, 1e-5f);
    EXPECT_GT(out.direction.y, 0.0f) << "uphill";

    // A zero offset cannot be normalised into a direction, so the rule has to report no turn
    // instead of passing on an unusable one.
    in.target = in.position; // on the target: no direction, no turn
    EXPECT_FALSE(ComputeSteering(in).turn);
}

TEST(ZombieSteeringTest, WalkSpeedSmoothing) {
    // Each frame restarts from a zero smoothing velocity: a slow, monotonic approach.
    float v = 0.0f;
    // Each result is fed back as the next start value for 10 s of frames. No step may fall back or
    // pass 3.0, and the loop stops at the first one that does.
    for (int i = 0; i < 600; ++i) {
        const float next = SmoothTowards(v, 3.0f, 0.2f, 1.0f / 60.0f);
        ASSERT_GE(next, v);
        ASSERT_LE(next, 3.0f);
        v = next;
    }
    EXPECT_NEAR(v, 3.0f, 0.01f);
}

TEST(ZombieDisplayModeTest, ModeByCullingDeathAndRecentHit) {
    // Stands for a zombie that was never hit. The time since that hit is then enormous but still
    // finite in a double, so it lies outside any window.
    const double never = -FLT_MAX;
    struct Case {
        bool dead;
        double now, lastHit;
        CullingState state;
        ZombieDisplayMode expected;
    };
    const Case cases[] = {
        {false, 10, never, CullingState::VISIBLE_NEAR, ZombieDisplayMode::Full},
        {false, 10, never, CullingState::HIDDEN, ZombieDisplayMode::Hidden},
        {false, 10, never, CullingState::VISIBLE_FAR, ZombieDisplayMode::StaticFar},
        {true, 10, never, CullingState::VISIBLE_FAR, ZombieDisplayMode::Full},     // dead forces full
        {true, 10, never, CullingState::HIDDEN, ZombieDisplayMode::Full},          //
        {false, 10, 9.5, CullingState::HIDDEN, ZombieDisplayMode::Full},           // hit 0.5 s ago
        {false, 10, 8.5, CullingState::VISIBLE_FAR, ZombieDisplayMode::StaticFar}, // 1.5 s ago
    };
    for (const Case& c : cases) {
        // The 1.0 is how many seconds a hit keeps the zombie in full display. A hit at 9.5 seen at
        // 10 is 0.5 s old and overrides the culling state; one at 8.5 is 1.5 s old, so the state
        // decides again.
        EXPECT_EQ(ChooseDisplayMode(c.dead, c.now, c.lastHit, 1.0f, c.state), c.expected)
            << c.dead << " " << c.now - c.lastHit << " " << static_cast<int>(c.state);
    }
}

TEST(ZombieAnimVariantTest, RatiosStayWithinTheBlendRange) {
    VARN::Toolkit::Random rng(11);
    // Counts of 0 and 1 both have to give the single ratio 0, with no division by n - 1 going
    // wrong.
    for (int n : {0, 1, 2, 3, 5}) {
        std::set<float> seen;
        for (int i = 0; i < 400; ++i) {
            const float r = DrawAnimRatio(rng, n);
            ASSERT_GE(r, 0.0f);
            ASSERT_LE(r, 1.0f);
            seen.insert(r);
        }
        // The set compares floats exactly, so a variant must give the same bits on every draw or
        // it would be counted twice. With 5 variants, 400 draws leave practically no chance of
        // missing one, and the fixed seed makes the outcome repeatable.
        EXPECT_EQ(seen.size(), static_cast<size_t>(std::max(1, n))) << n << " variants";
        EXPECT_EQ(*seen.begin(), 0.0f);
        if (n > 1) {
            EXPECT_EQ(*seen.rbegin(), 1.0f) << "the last variant is reachable";
        }
    }
}

} // namespace
} // namespace horde
