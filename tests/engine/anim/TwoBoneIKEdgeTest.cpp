/*
 * Takes SolveTwoBoneIK to the limits of its range: bones of zero length, a target at full reach, a
 * target on the shoulder and an arm that starts out straight. Each test takes the bent arm from
 * Chain(), changes only the positions or hint it is about and solves once. It then checks the
 * return value and either that the joints kept their places or where they ended up.
 */
#include "engine/anim/TwoBoneIK.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace engine::anim;

// Upper arm 0.3 m along +X, forearm 0.25 m bent along +Z: reach between 0.05 and 0.55 m.
TwoBoneIKData Chain() {
    TwoBoneIKData ik;
    ik.root.position = {0.0f, 0.0f, 0.0f};
    ik.mid.position = {0.3f, 0.0f, 0.0f};
    ik.tip.position = {0.3f, 0.0f, 0.25f};
    ik.hint = {0.0f, 1.0f, 0.0f};
    ik.hasHint = true;
    return ik;
}

// Asserted ahead of the distance checks, so that a NaN or infinity is reported as such and not as
// a missed distance.
bool Finite(const TwoBoneIKData& ik) {
    for (const Pose* p : {&ik.root, &ik.mid, &ik.tip}) {
        for (int i = 0; i < 3; ++i) {
            if (!std::isfinite(p->position[i])) {
                return false;
            }
        }
        if (!std::isfinite(p->rotation.w) || !std::isfinite(p->rotation.x)) {
            return false;
        }
    }
    return true;
}

TEST(TwoBoneIKEdges, ZeroLengthBonesAreRefusedAndLeaveTheChainAlone) {
    struct Case {
        const char* name;
        glm::vec3 mid;
        glm::vec3 tip;
    };
    const Case cases[] = {
        {"upper arm of zero length", {0, 0, 0}, {0.25f, 0, 0}},
        {"forearm of zero length", {0.3f, 0, 0}, {0.3f, 0, 0}},
        {"both of zero length", {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoBoneIKData ik = Chain();
        ik.mid.position = c.mid;
        ik.tip.position = c.tip;
        ik.target.position = {0.2f, 0.2f, 0.2f};
        // Copied after the case's changes and just before the solve, so the comparison shows
        // exactly what the refused call left behind.
        const TwoBoneIKData before = ik;
        EXPECT_FALSE(SolveTwoBoneIK(ik));
        EXPECT_EQ(ik.mid.position, before.mid.position);
        EXPECT_EQ(ik.tip.position, before.tip.position);
        EXPECT_EQ(ik.root.rotation, before.root.rotation);
    }
}

// The elbow is allowed 5 mm where the hand gets 1 mm, because close to full extension a tiny
// shortfall bends the arm visibly: with bones of 0.3 and 0.25, ending about 0.0001 m short already
// moves the elbow some 5 mm off the line.
TEST(TwoBoneIKEdges, TargetAtFullReachStraightensTheArmOntoIt) {
    const glm::vec3 dirs[] = {{1, 0, 0}, {0, 0, 1}, glm::normalize(glm::vec3(1, -1, 1))};
    for (const glm::vec3& d : dirs) {
        TwoBoneIKData ik = Chain();
        ik.target.position = d * 0.55f;
        ASSERT_TRUE(SolveTwoBoneIK(ik));
        ASSERT_TRUE(Finite(ik));
        EXPECT_LT(glm::distance(ik.tip.position, ik.target.position), 1e-3f);
        // Straight: the elbow lies on the shoulder-hand line, at the upper arm's length.
        EXPECT_LT(glm::distance(ik.mid.position, d * 0.3f), 5e-3f);
        EXPECT_NEAR(glm::distance(ik.mid.position, ik.tip.position), 0.25f, 1e-4f);
    }
}

TEST(TwoBoneIKEdges, TargetAtTheShoulderFoldsTheArmAsFarAsItGoes) {
    TwoBoneIKData ik = Chain();
    // Shoulder and target coincide, so there is no direction to aim along. Only lengths are
    // checked, not where the hand points.
    ik.target.position = ik.root.position;
    ASSERT_TRUE(SolveTwoBoneIK(ik));
    ASSERT_TRUE(Finite(ik));
    // The closest a 0.3 / 0.25 arm folds is 0.05 m from its shoulder.
    EXPECT_NEAR(glm::length(ik.tip.position), 0.05f, 1e-3f);
    EXPECT_NEAR(glm::distance(ik.root.position, ik.mid.position), 0.3f, 1e-4f);
    EXPECT_NEAR(glm::distance(ik.mid.position, ik.tip.position), 0.25f, 1e-4f);
}

TEST(TwoBoneIKEdges, TheHintChoosesTheElbowSideEvenFromAStraightArm) {
    for (float side : {1.0f, -1.0f}) {
        TwoBoneIKData ik = Chain();
        ik.mid.position = {0.3f, 0, 0};
        ik.tip.position = {0.55f, 0, 0}; // straight: no bend of its own
        // Only the sign of y changes between the two passes, and multiplying the elbow's y by side
        // lets one check serve both. With the target at 0.35 the elbow lies at x = 0.15 / 0.7,
        // about 0.214, and y about 0.21 either way, well over the 0.1 limit.
        ik.hint = {0.2f, side, 0.0f};
        ik.target.position = {0.35f, 0.0f, 0.0f};
        ASSERT_TRUE(SolveTwoBoneIK(ik));
        EXPECT_LT(glm::distance(ik.tip.position, ik.target.position), 1e-3f);
        EXPECT_GT(ik.mid.position.y * side, 0.1f) << "the elbow bends towards the hint";
    }
}

} // namespace
