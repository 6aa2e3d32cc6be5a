/*
 * Checks the motion building blocks that work without an animator controller: easing, keyed
 * curves, damping and springs, poses, two-bone IK, recoil and single-clip playback. Most tests
 * call a function or step an object with fixed times and compare the result with values that can
 * be worked out by hand. Recoil and legacy animation are components and so need a Scene, but the
 * tests call their Step directly and run no frames. NaN input recurs across the groups and must
 * give a fixed fallback or leave the old value.
 */
#include "engine/anim/Curve.h"
#include "engine/anim/Easing.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/anim/Motion.h"
#include "engine/anim/Pose.h"
#include "engine/anim/RecoilAnimation.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/log/Log.h"
#include "engine/log/WarnOnce.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace engine;
using namespace engine::anim;

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum's own entry list, so an ease type added to that list is tested without a
    // change here.
    for (const auto& [type, name] : EnumEntries(EaseType{})) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(Ease(type, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Ease(type, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(Ease(type, -3.0f), 0.0f, 1e-6f) << "clamped";
        EXPECT_NEAR(Ease(type, 4.0f), 1.0f, 1e-6f);
        EXPECT_EQ(Ease(type, std::nanf("")), 0.0f);
        // Only finiteness is required between the ends, because the back and elastic types leave
        // the range 0 to 1 on purpose.
        for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
            ASSERT_TRUE(std::isfinite(Ease(type, t)));
        }
    }
    EXPECT_NEAR(Ease(EaseType::InOutQuad, 0.5f), 0.5f, 1e-6f);
    // Quadratic ease-in is t squared, so 0.5 gives 0.25.
    EXPECT_NEAR(Ease(EaseType::InQuad, 0.5f), 0.25f, 1e-6f);
    EXPECT_LT(Ease(EaseType::InBack, 0.2f), 0.0f) << "back overshoots below 0";
    EXPECT_GT(Ease(EaseType::OutElastic, 0.2f), 1.0f) << "elastic overshoots above 1";
}

TEST(Curve, HermiteKeysHoldEndsAndLinearTangentsAreStraight) {
    // From time 0, value 0 to time 2, value 4 is a slope of 2: time 0.5 gives 1 and time 1.5 gives
    // 3. Times outside the keys hold the nearest end value and do not extrapolate.
    Curve linear = Curve::Linear(0, 0, 2, 4);
    EXPECT_NEAR(linear.Evaluate(0.5f), 1.0f, 1e-5f);
    EXPECT_NEAR(linear.Evaluate(1.5f), 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(linear.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(9.0f), 4.0f);
    Curve ease = Curve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
    // With flat tangents at both ends the cubic is 3t² - 2t³, which at 0.1 gives 0.028, well under
    // the straight line.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
    Curve built;
    built.AddKey({1.0f, 5.0f, 0, 0});
    built.AddKey({0.0f, 1.0f, 0, 0}); // inserted in order
    // A NaN time has no place in the key order, so the key is refused with -1.
    EXPECT_EQ(built.AddKey({std::nanf(""), 1.0f, 0, 0}), -1);
    EXPECT_FLOAT_EQ(built.keys().front().time, 0.0f);
    EXPECT_FLOAT_EQ(Curve().Evaluate(0.3f), 0.0f);

    VectorCurve v;
    v.x = Curve::Linear(0, 0, 1, 1);
    v.z = Curve::Linear(0, 0, 3, -3);
    // The y curve has no keys and gives 0, while z falls by 1 per second and gives -0.5. The
    // duration is that of the longest axis, here z with 3.
    EXPECT_EQ(v.Evaluate(0.5f), glm::vec3(0.5f, 0.0f, -0.5f));
    EXPECT_FLOAT_EQ(v.duration(), 3.0f);

    data::LoadErrors errors;
    auto json =
        data::ParseJson(R"({"keys": [{"time": 1, "value": 2}, {"time": 0, "value": 0}]})", "c.json", errors);
    Curve loaded = data::Load<Curve>(*json, "c.json", errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_FLOAT_EQ(loaded.keys().front().time, 0.0f) << "authored keys are put in time order";
}

TEST(Motion, SmoothDampArrivesWithoutOvershootAndSpringSettles) {
    // v is passed by reference and carries the velocity from one call to the next, so it has to
    // live outside the loop.
    float x = 0.0f, v = 0.0f;
    float prev = 0.0f;
    for (int i = 0; i < 120; ++i) {
        x = SmoothDamp(x, 10.0f, v, 0.2f, 1.0f / 60.0f);
        ASSERT_GE(x, prev);
        ASSERT_LE(x, 10.0f);
        prev = x;
    }
    // 120 steps of 1/60 s are 2 s, ten times the smoothing time of 0.2 s.
    EXPECT_NEAR(x, 10.0f, 0.01f);
    glm::vec3 p(0.0f), pv(0.0f);
    for (int i = 0; i < 120; ++i) {
        p = SmoothDamp(p, glm::vec3(3, 0, -4), pv, 0.2f, 1.0f / 60.0f);
    }
    EXPECT_NEAR(glm::distance(p, glm::vec3(3, 0, -4)), 0.0f, 0.01f);
    EXPECT_EQ(SmoothDamp(1.0f, std::nanf(""), v, 0.2f, 0.016f), 1.0f) << "NaN target ignored";

    Spring<float> s;
    s.value = 1.0f;
    // Naive explicit integration of a spring would blow up over a step this long; here the value
    // must simply have reached the target.
    s.Step(0.0f, 2.0f); // one large frame stays stable
    EXPECT_NEAR(s.value, 0.0f, 1e-3f);
    // The shortest way round is wanted: 10 - 350 = -340, which wraps to +20, and the reverse gives
    // -20.
    EXPECT_NEAR(DeltaAngle(350.0f, 10.0f), 20.0f, 1e-4f);
    EXPECT_NEAR(DeltaAngle(10.0f, 350.0f), -20.0f, 1e-4f);
}

TEST(Pose, RelativeAndWorldAreInversesAndSpaceOpsUseTheFrame) {
    Pose a{{1, 2, 3}, glm::quat(glm::radians(glm::vec3(20, 40, 60))), glm::vec3(1.0f)};
    Pose b{{-2, 0, 5}, glm::quat(glm::radians(glm::vec3(-10, 5, 90))), glm::vec3(1.0f)};
    // Relative expresses b in the frame of a, and World applies that frame again, so the round
    // trip must give b back.
    Pose back = World(a, Relative(a, b));
    EXPECT_LT(glm::distance(back.position, b.position), 1e-5f);
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_GT(std::abs(glm::dot(back.rotation, b.rotation)), 0.99999f);
    Pose yawed{{0, 0, 0}, glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0)), glm::vec3(1.0f)};
    // "Forward" in a frame turned 90 degrees about Y is world +X.
    EXPECT_LT(glm::distance(MoveInSpace(yawed, b, {0, 0, 1}, 0.5f), b.position + glm::vec3(0.5f, 0, 0)),
              1e-5f);
    const glm::quat r = RotateInSpace(yawed, b, glm::quat(1, 0, 0, 0), 1.0f);
    EXPECT_GT(std::abs(glm::dot(r, b.rotation)), 0.99999f) << "identity offset changes nothing";
    Pose half = Lerp(a, b, 0.5f);
    EXPECT_LT(glm::distance(half.position, (a.position + b.position) * 0.5f), 1e-5f);
}

// Starting chain with its root at the origin. upper() and lower() repeat the offsets set in the
// constructor, 0.3 and about 0.255, and must change together with them; the full reach is about
// 0.555.
struct Arm {
    TwoBoneIKData ik;
    Arm() {
        ik.root.position = {0, 0, 0};
        ik.mid.position = {0.3f, 0, 0.0f};
        ik.tip.position = {0.55f, 0, 0.05f};
    }
    float upper() const { return 0.3f; }
    float lower() const { return glm::length(glm::vec3(0.25f, 0, 0.05f)); }
};

TEST(TwoBoneIK, ReachesReachableTargetsWithinAMillimetreKeepingBoneLengths) {
    // The distances from the root run from about 0.245 to 0.374, inside the reachable range of
    // roughly 0.045 to 0.555.
    const glm::vec3 targets[] = {
        {0.3f, 0.2f, 0.1f}, {0.1f, -0.3f, 0.2f}, {0.0f, 0.0f, 0.35f}, {-0.2f, 0.1f, -0.1f}};
    for (const glm::vec3& t : targets) {
        // The solver writes its result into the same structure, so each target needs a fresh arm.
        Arm arm;
        const float upper = arm.upper(), lower = arm.lower();
        arm.ik.target.position = t;
        arm.ik.target.rotation = glm::quat(glm::radians(glm::vec3(0, 45, 0)));
        arm.ik.hint = {0, 1, 0};
        arm.ik.hasHint = true;
        ASSERT_TRUE(SolveTwoBoneIK(arm.ik));
        EXPECT_LT(glm::distance(arm.ik.tip.position, t), 1e-3f);
        EXPECT_NEAR(glm::distance(arm.ik.root.position, arm.ik.mid.position), upper, 1e-4f);
        EXPECT_NEAR(glm::distance(arm.ik.mid.position, arm.ik.tip.position), lower, 1e-4f);
        EXPECT_GT(std::abs(glm::dot(arm.ik.tip.rotation, arm.ik.target.rotation)), 0.9999f);
        // The elbow bends towards the hint.
        const glm::vec3 dir = glm::normalize(t);
        // The root is at the origin, so removing the part along dir leaves the elbow's sideways
        // offset. The hint is reduced in the same way, and a positive dot product means that both
        // point to the same side.
        const glm::vec3 elbow = arm.ik.mid.position - dir * glm::dot(arm.ik.mid.position, dir);
        EXPECT_GT(glm::dot(elbow, arm.ik.hint - dir * glm::dot(arm.ik.hint, dir)), 0.0f);
    }
}

TEST(TwoBoneIK, StretchesTowardsUnreachableTargetsWithoutNaN) {
    // Two targets out of reach, one exactly on the root, where no direction is defined, and one
    // where the tip already is.
    const glm::vec3 targets[] = {{5, 0, 0}, {0, -3, 0}, {0, 0, 0}, {0.55f, 0, 0.05f}};
    for (const glm::vec3& t : targets) {
        Arm arm;
        arm.ik.target.position = t;
        ASSERT_TRUE(SolveTwoBoneIK(arm.ik));
        for (const Pose* p : {&arm.ik.root, &arm.ik.mid, &arm.ik.tip}) {
            ASSERT_TRUE(std::isfinite(p->position.x) && std::isfinite(p->rotation.w));
        }
        // Selects just the two far targets, at 5 and 3; the other two are within reach or at the
        // root and have no full extension to check.
        if (glm::length(t) > 1.0f) {
            const glm::vec3 reach = arm.ik.tip.position;
            EXPECT_GT(glm::dot(glm::normalize(reach), glm::normalize(t)), 0.9999f)
                << "pointing at the target";
            EXPECT_NEAR(glm::length(reach), arm.upper() + arm.lower(), 1e-3f) << "fully extended";
        }
    }
    Arm arm;
    arm.ik.target.position = {std::nanf(""), 0, 0};
    LogCapture log;
    // A NaN target is refused, and the tip keeps its exact starting position.
    EXPECT_FALSE(SolveTwoBoneIK(arm.ik));
    EXPECT_EQ(arm.ik.tip.position, glm::vec3(0.55f, 0, 0.05f));
}

TEST(TwoBoneIK, ZeroPositionWeightLeavesTheTipInPlace) {
    Arm arm;
    arm.ik.target.position = {0.1f, 0.3f, 0.1f};
    arm.ik.positionWeight = 0.0f;
    arm.ik.rotationWeight = 0.0f;
    // Zero weights are not an error: the solve still reports success, and the tip stays within
    // rounding of where it was.
    ASSERT_TRUE(SolveTwoBoneIK(arm.ik));
    EXPECT_LT(glm::distance(arm.ik.tip.position, glm::vec3(0.55f, 0, 0.05f)), 1e-4f);
}

TEST(RecoilAnimation, KickMovesTheWeaponAndSettlesBack) {
    Scene scene;
    auto* recoil = scene.CreateObject("Player")->AddComponent<RecoilAnimation>();
    recoil->Init({}, 600.0f, FireMode::Single);
    EXPECT_FALSE(recoil->isPlaying());
    EXPECT_EQ(recoil->outLocation(), glm::vec3(0.0f));
    int sounds = 0;
    Subscription s = recoil->onPlay.Subscribe([&] { ++sounds; });
    recoil->Play();
    recoil->Step(0.03f);
    EXPECT_TRUE(recoil->isPlaying());
    EXPECT_LT(recoil->outLocation().z, -0.005f) << "kicked back";
    EXPECT_LT(recoil->outRotationDegrees().x, -0.5f) << "muzzle up";
    // Two more seconds of stepping, enough for the kick to die away and isPlaying to turn false.
    for (int i = 0; i < 120; ++i) {
        recoil->Step(1.0f / 60.0f);
    }
    EXPECT_FALSE(recoil->isPlaying());
    EXPECT_LT(glm::length(recoil->outLocation()), 1e-5f);
    // onPlay is raised once per Play, not once per step.
    EXPECT_EQ(sounds, 1);

    // Same data, same seed: the same kick.
    auto* twin = scene.CreateObject("Twin")->AddComponent<RecoilAnimation>();
    // The first weapon has already kicked once, so it is initialised again to start level with its
    // twin. The comparison below is exact, with no tolerance for leftover state.
    recoil->Init({}, 600.0f, FireMode::Single);
    twin->Init({}, 600.0f, FireMode::Single);
    recoil->Play();
    twin->Play();
    recoil->Step(0.02f);
    twin->Step(0.02f);
    EXPECT_EQ(recoil->outLocation(), twin->outLocation());
}

TEST(LegacyAnimation, PlaysOneNamedClipToItsEnd) {
    ResetWarnOnce();
    Scene scene;
    auto* la = scene.CreateObject("Chest")->AddComponent<LegacyAnimation>(
        std::vector<AnimationClipDef>{{"Open", 0.5f, false, {}}, {"Idle", 1.0f, true, {}}});
    EXPECT_TRUE(la->Play("Open"));
    la->Step(0.25f);
    EXPECT_TRUE(la->IsPlaying("Open"));
    EXPECT_NEAR(la->normalizedTime(), 0.5f, 1e-5f);
    // 0.25 + 0.3 = 0.55 s passes the end of the 0.5 s clip, which does not loop and therefore
    // stops.
    la->Step(0.3f);
    EXPECT_FALSE(la->isPlaying());
    la->Play("Idle");
    // In a 1 s loop, 2.5 s wraps to 0.5 s, so time() reports the position inside the loop and not
    // the total played.
    la->Step(2.5f);
    EXPECT_TRUE(la->IsPlaying("Idle"));
    EXPECT_NEAR(la->time(), 0.5f, 1e-4f);
    LogCapture log;
    EXPECT_FALSE(la->Play("Close"));
    EXPECT_TRUE(la->IsPlaying("Idle")) << "an unknown clip changes nothing";
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Close\""), 1);
}

} // namespace
