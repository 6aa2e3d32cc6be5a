// The procedural weapon pass on its own rig (a turned player, a pitched head), and through the
// player: the weapon pose, the hands back on their grips by two-bone IK, the recoil.
#include "PlayerTestScene.h"
#include "engine/anim/RecoilAnimation.h"
#include "engine/scene/Scene.h"
#include "game/player/ArmsRigPoser.h"
#include "game/player/FirstPersonRig.h"
#include "game/player/WeaponPoseSolver.h"
#include "game/player/weapons/WeaponAnimSettings.h"

#include <gtest/gtest.h>

namespace horde::test {
namespace {

using engine::anim::Pose;

glm::quat AnimatedOffset() {
    return Player::ANIMATED_OFFSET();
}

float AngleDegrees(const glm::quat& a, const glm::quat& b) {
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

Pose PoseOf(engine::GameObject* go) {
    return engine::anim::WorldPose(go->transform());
}

// Grip rotations are stored as Euler angles in degrees. Unit scale lets the result be composed
// with a bone's world pose without resizing it.
Pose GripPoseOf(const GripPose& g) {
    return {g.position, glm::quat(glm::radians(g.rotation)), glm::vec3(1.0f)};
}

// A rig without the player class. The constructor lays down the animated pose; a test then changes
// settings, bones or frame inputs, calls Solve, and reads the result back from the bones.
struct PoseRig {
    explicit PoseRig(const ArmsRigDef& rigDef = {}) : def(rigDef) {
        player = scene.CreateObject("Player");
        // A player away from the origin and turned makes a mix-up of local and world space show up
        // as an error; at the origin both would agree.
        player->transform().SetPosition({3.0f, 0.0f, -2.0f});
        player->transform().SetLocalEulerDegrees({0.0f, 30.0f, 0.0f});
        engine::GameObject* head = scene.CreateObject("Head", player);
        head->transform().SetLocalPosition({0.0f, 1.7f, 0.0f});
        head->transform().SetLocalEulerDegrees({-12.0f, 0.0f, 0.0f});
        bones = BuildArmsRig(scene, head, def);
        poser = ArmsRigPoser(bones, def);
        Animate();
    }
    // The animated pose, and the weapon's right-hand pose taken from it.
    void Animate() {
        // Call this again after changing settings the animation depends on and before each further
        // Solve, because the solver writes to the same bones.
        poser.Pose(nullptr, &settings, AnimatedOffset(), 0.0f);
        // The weapon bone expressed in the right hand's frame; composing it with the hand's world
        // pose gives the weapon bone back.
        const Pose grip = engine::anim::Relative(PoseOf(bones.rightHand.tip), PoseOf(bones.weaponBone));
        frame.rightHandPose = grip;
    }
    // Holds pointers to transforms owned by the scene, so the result must not outlive the rig. The
    // elbow hints are positions in the skeleton root's space.
    WeaponRig Rig() const {
        WeaponRig r;
        r.playerRoot = &player->transform();
        r.skeletonRoot = &bones.skeletonRoot->transform();
        r.weaponBone = &bones.weaponBone->transform();
        r.weaponBoneAdditive = &bones.weaponBoneAdditive->transform();
        r.rightHand = bones.rightHand;
        r.leftHand = bones.leftHand;
        r.rightElbowHint = def.right.elbowHint;
        r.leftElbowHint = def.left.elbowHint;
        return r;
    }
    // Fills in the settings pointer and offset on each call, so tests set only the frame inputs
    // they care about. Returns false if the solver refused the rig.
    bool Solve() {
        frame.settings = &settings;
        frame.animatedOffset = AnimatedOffset();
        return solver.Solve(Rig(), frame);
    }
    // Where a hand should be on the weapon as it now stands.
    Pose Grip(const GripPose& g) const {
        return engine::anim::World(PoseOf(bones.weaponBone), GripPoseOf(g));
    }

    engine::Scene scene;
    engine::GameObject* player = nullptr;
    ArmsRigDef def;
    ArmsRigBones bones;
    ArmsRigPoser poser;
    WeaponAnimSettings settings;
    WeaponPoseFrame frame;
    WeaponPoseSolver solver;
};

// One way of moving the weapon. Everything defaults to zero, so a row names only what it moves.
// Rows are filled by position, so changing the order of the fields would silently give their
// vectors another meaning.
struct PoseCase {
    const char* name;
    glm::vec3 ikOffset{0.0f};
    glm::vec3 rightClavicle{0.0f};
    glm::vec3 leftClavicle{0.0f};
    glm::vec3 recoilLocation{0.0f};
    glm::vec3 recoilDegrees{0.0f};
    glm::vec3 additive{0.0f};
    glm::vec3 additiveDegrees{0.0f};
    float tacSprint = 0.0f;
    glm::vec3 sprintDegrees{0.0f};
};

TEST(WeaponPose, HandsEndOnTheirGripsWhateverMovedTheWeapon) {
    const PoseCase cases[] = {
        {"rest"},
        {"IK offset", {-0.03f, -0.02f, -0.04f}},
        {"clavicles moved", {0, 0, 0}, {0.03f, 0.02f, 0.0f}, {-0.02f, 0.03f, 0.04f}},
        {"recoil kick", {}, {}, {}, {0.004f, 0.006f, -0.06f}, {-8.0f, 2.0f, 3.0f}},
        {"additive sway", {}, {}, {}, {}, {}, {0.02f, -0.015f, 0.01f}, {3.0f, -4.0f, 2.0f}},
        {"all at once",
         {0.02f, 0.01f, -0.03f},
         {0.01f, 0.0f, 0.01f},
         {0.0f, 0.01f, 0.02f},
         {0.0f, 0.004f, -0.04f},
         {-5.0f, 1.0f, -2.0f},
         {0.01f, 0.01f, 0.0f},
         {2.0f, 2.0f, 2.0f}},
        {"sprinting hand", {0.03f, 0, 0}, {}, {}, {}, {}, {}, {}, 0.6f, {-30.0f, 15.0f, 0.0f}},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.name);
        PoseRig r;
        r.settings.ikOffset = c.ikOffset;
        r.settings.rightClavicleOffset = c.rightClavicle;
        r.settings.leftClavicleOffset = c.leftClavicle;
        r.settings.rightHandSprintOffset = c.sprintDegrees;
        // The settings above must be in place first, since the animated pose and the right-hand
        // pose are taken from them.
        r.Animate();
        // Set after Animate, so that laying down the animated pose cannot overwrite the sway under
        // test.
        r.bones.weaponBoneAdditive->transform().SetLocalPosition(c.additive);
        r.bones.weaponBoneAdditive->transform().SetLocalEulerDegrees(c.additiveDegrees);
        r.frame.recoilLocation = c.recoilLocation;
        r.frame.recoilRotation = glm::quat(glm::radians(c.recoilDegrees));
        r.frame.tacSprintWeight = c.tacSprint;
        ASSERT_TRUE(r.Solve());
        // The sprint turns the weapon about the right hand alone, so only that grip is kept.
        const bool sprint = c.tacSprint > 0.0f;
        for (auto [chain, grip] : {std::pair{r.bones.rightHand, r.settings.rightGrip},
                                   std::pair{r.bones.leftHand, r.settings.leftGrip}}) {
            // The tip bone tells which hand the pair stands for, as the loop carries no other mark
            // of left or right.
            if (sprint && chain.tip == r.bones.leftHand.tip) {
                continue;
            }
            // Measured from the weapon bone as the solver left it, so the hand has to follow the
            // weapon wherever the offsets took it.
            const Pose want = r.Grip(grip);
            const Pose hand = PoseOf(chain.tip);
            EXPECT_LT(glm::distance(hand.position, want.position), 1e-3f);
            EXPECT_LT(AngleDegrees(hand.rotation, want.rotation), 0.5f);
        }
        // Both elbows bend towards their hints, away from the body.
        for (auto [chain, hint] : {std::pair{r.bones.rightHand, r.def.right.elbowHint},
                                   std::pair{r.bones.leftHand, r.def.left.elbowHint}}) {
            const glm::vec3 a = PoseOf(chain.root).position, t = PoseOf(chain.tip).position;
            const glm::vec3 dir = glm::normalize(t - a);
            // The hint is stored in skeleton space and has to be brought to world space before it
            // is compared with the bones.
            const glm::vec3 h = r.bones.skeletonRoot->transform().TransformPoint(hint) - a;
            const glm::vec3 e = PoseOf(chain.mid).position - a;
            // Taking out the part along the shoulder-to-hand line leaves only the sideways bend.
            // With dir (0,0,1), an elbow at (0.1,0,0.3) and a hint at (0.5,0,0.1) become (0.1,0,0)
            // and (0.5,0,0); their product 0.05 is positive, so they lie on the same side.
            EXPECT_GT(glm::dot(e - dir * glm::dot(e, dir), h - dir * glm::dot(h, dir)), 0.0f);
        }
    }
}

TEST(WeaponPose, AnUnreachableGripStretchesTheArmStraightTowardsIt) {
    PoseRig r;
    r.settings.ikOffset = {0.0f, 0.0f, 1.2f}; // far beyond arm's length
    // A grip out of reach is not a failure: the solver still reports success and does what it can.
    ASSERT_TRUE(r.Solve());
    for (auto [chain, grip, arm] : {std::tuple{r.bones.rightHand, r.settings.rightGrip, r.def.right},
                                    std::tuple{r.bones.leftHand, r.settings.leftGrip, r.def.left}}) {
        const glm::vec3 shoulder = PoseOf(chain.root).position;
        const glm::vec3 hand = PoseOf(chain.tip).position;
        const glm::vec3 want = r.Grip(grip).position;
        // At full stretch the distance from shoulder to hand is the sum of both bone lengths; any
        // bend would make it shorter.
        EXPECT_NEAR(glm::distance(shoulder, hand), arm.upperLength + arm.forearmLength, 1e-3f);
        // A cosine of 0.9999 allows about 0.8 degrees between the arm and the direction of the
        // grip.
        EXPECT_GT(glm::dot(glm::normalize(hand - shoulder), glm::normalize(want - shoulder)), 0.9999f);
    }
}

TEST(WeaponPose, RightHandWeightChoosesBetweenTheWeaponBoneAndTheHand) {
    for (float weight : {0.0f, 1.0f}) {
        SCOPED_TRACE(weight);
        PoseRig r;
        // Both poses are read before Solve, which overwrites these bones.
        const Pose animatedBone = PoseOf(r.bones.weaponBone);
        const Pose hand = PoseOf(r.bones.rightHand.tip);
        // A hand pose that puts the weapon 5 cm off its animated bone tells the two apart.
        r.frame.rightHandPose.position += glm::vec3(0.0f, 0.05f, 0.0f);
        r.frame.rightHandWeight = weight;
        ASSERT_TRUE(r.Solve());
        const Pose source = weight == 0.0f ? animatedBone : engine::anim::World(hand, r.frame.rightHandPose);
        const Pose written = PoseOf(r.bones.weaponBone);
        EXPECT_LT(glm::distance(written.position, source.position), 1e-4f);
        // The offset is multiplied on the right, so it turns the weapon in its own frame and
        // leaves the position checked above unaffected.
        EXPECT_LT(AngleDegrees(written.rotation, source.rotation * AnimatedOffset()), 0.05f);
    }
}

TEST(WeaponPose, GrenadeWeightSilencesTheAdditiveSwayAndNoRecoilChangesNothing) {
    // Each call builds a new rig, so nothing carries over from one solve to the next.
    auto solveWith = [](float grenade, glm::vec3 additive) {
        PoseRig r;
        r.bones.weaponBoneAdditive->transform().SetLocalPosition(additive);
        // The same 4 degree turn in all three calls leaves the position offset and the grenade
        // weight as the only differences.
        r.bones.weaponBoneAdditive->transform().SetLocalEulerDegrees({4.0f, 0.0f, 0.0f});
        r.frame.grenadeWeight = grenade;
        // ASSERT_TRUE would not compile here, because it returns without a value and this lambda
        // returns a pose.
        EXPECT_TRUE(r.Solve());
        return PoseOf(r.bones.weaponBone);
    };
    const Pose still = solveWith(1.0f, {0.0f, 0.0f, 0.0f});
    const Pose grenade = solveWith(1.0f, {0.03f, 0.0f, 0.0f});
    const Pose swaying = solveWith(0.0f, {0.03f, 0.0f, 0.0f});
    EXPECT_LT(glm::distance(grenade.position, still.position), 1e-5f);
    EXPECT_LT(AngleDegrees(grenade.rotation, still.rotation), 0.01f);
    // At grenade weight 0 the full 0.03 offset reaches the weapon, which shows that the two equal
    // results above come from the weight and not from an additive bone that does nothing.
    EXPECT_NEAR(glm::distance(swaying.position, still.position), 0.03f, 1e-4f);

    // The rest pose itself is the shown animated bone: no offsets, no sway, no recoil.
    PoseRig r;
    r.bones.weaponBoneAdditive->transform().SetLocalPosition(glm::vec3(0.0f));
    const Pose animated = PoseOf(r.bones.weaponBone);
    ASSERT_TRUE(r.Solve());
    EXPECT_LT(glm::distance(PoseOf(r.bones.weaponBone).position, animated.position), 1e-5f);
    EXPECT_LT(AngleDegrees(PoseOf(r.bones.weaponBone).rotation, animated.rotation * AnimatedOffset()), 0.01f);
}

TEST(WeaponPose, AnIKMotionPlaysOnceAndBlendsInFromTheCachedMotion) {
    IKMotion lift;
    // The curve climbs from 0 to 0.1 in 0.5 s, so at 0.125 s it reads 0.1 x 0.125 / 0.5 = 0.025.
    lift.translationCurves.y = engine::anim::Curve::Linear(0.0f, 0.0f, 0.5f, 0.1f);
    lift.blendTime = 0.25f;
    lift.playRate = 1.0f;
    EXPECT_FLOAT_EQ(lift.length(), 1.0f) << "the flat curves of a new motion last 1 s";

    PoseRig r;
    // A solve without any motion gives the position from which the lift is measured.
    ASSERT_TRUE(r.Solve());
    const glm::vec3 rest = PoseOf(r.bones.weaponBone).position;
    // The motion is passed by address. It is declared before the rig and so outlives the solver
    // that plays it.
    r.solver.PlayIKMotion(&lift);
    r.frame.deltaTime = 0.125f; // halfway through the blend: half of the curve's 0.025
    // Restores the animated pose; without it the last solved pose would be the input of the next
    // solve.
    r.Animate();
    ASSERT_TRUE(r.Solve());
    const glm::vec3 up = r.player->transform().up();
    // The blend is at 0.125 / 0.25 = one half, so the expected lift along the player's up axis is
    // 0.0125.
    EXPECT_NEAR(glm::dot(PoseOf(r.bones.weaponBone).position - rest, up), 0.5f * 0.025f, 1e-4f);
    r.frame.deltaTime = 5.0f; // playback stops at the motion's length, where the curve holds 0.1
    r.Animate();
    ASSERT_TRUE(r.Solve());
    EXPECT_FLOAT_EQ(r.solver.motionPlayback(), 1.0f);
    EXPECT_NEAR(glm::dot(PoseOf(r.bones.weaponBone).position - rest, up), 0.1f, 1e-4f);
}

TEST(WeaponPose, MissingBonesWriteNothing) {
    PoseRig r;
    WeaponRig rig = r.Rig();
    // A single missing bone in one arm must be enough to refuse the whole solve, weapon bone
    // included.
    rig.leftHand.mid = nullptr;
    const Pose before = PoseOf(r.bones.weaponBone);
    // This test calls the solver directly, past PoseRig::Solve, so it sets the settings itself;
    // otherwise null settings could be the reason for the refusal.
    r.frame.settings = &r.settings;
    EXPECT_FALSE(r.solver.Solve(rig, r.frame));
    // Compared exactly, without a tolerance, because the bone must not have been written at all.
    EXPECT_EQ(PoseOf(r.bones.weaponBone).position, before.position);
}

TEST(WeaponPose, EveryAuthoredWeaponIsHeldByBothHandsOnTheAuthoredRig) {
    engine::Scene assetsScene;
    auto* assets = assetsScene.CreateObject("PlayerAssets")->AddComponent<PlayerAssets>();
    engine::data::LoadErrors errors;
    ASSERT_TRUE(assets->Load(HORDE_CONTENT_DIR, errors));
    // Without this check an empty set of weapons would skip the loop and the test would pass
    // having tried nothing.
    ASSERT_FALSE(assets->weaponAnimations.empty());
    for (const auto& [name, json] : assets->weaponAnimations) {
        SCOPED_TRACE(name);
        PoseRig r(assets->rig);
        // Fills the settings from the weapon's name. It has to run before Animate, which reads
        // them.
        ASSERT_TRUE(ApplyWeaponAnimation(name, r.settings));
        r.Animate();
        ASSERT_TRUE(r.Solve());
        for (auto [chain, grip] : {std::pair{r.bones.rightHand, r.settings.rightGrip},
                                   std::pair{r.bones.leftHand, r.settings.leftGrip}}) {
            EXPECT_LT(glm::distance(PoseOf(chain.tip).position, r.Grip(grip).position), 1e-3f);
        }
    }
    WeaponAnimSettings untouched;
    // An unknown name is reported through the return value.
    EXPECT_FALSE(ApplyWeaponAnimation("no such weapon", untouched));
}

// ---- Through the player -------------------------------------------------------------------

class PlayerWeaponPose : public ::testing::Test {
protected:
    void SetUp() override {
        // Without the breathing sway the weapon's rest pose holds still, so "back to rest" is exact.
        ArmsRigDef def = ps.player->armsPoser().def();
        def.motion.idleSway = glm::vec3(0.0f);
        def.motion.idleSwayRotation = glm::vec3(0.0f);
        // def is a copy, so the change counts only once it is handed back. The weapon's poses are
        // captured afterwards, so that they come from the rig without sway.
        ps.player->SetArmsRig(ps.player->armsPoser().bones(), def);
        ps.player->CaptureWeaponPoses(*ps.weapon);
        ps.Frames(5);
    }
    // The weapon bone in the head's frame (the head is what the view follows).
    Pose WeaponInView() const {
        return engine::anim::Relative(PoseOf(ps.player->head), PoseOf(ps.player->GetWeaponBone()));
    }
    // Returns the larger of the two hands' distances to their grips on the weapon bone as it now
    // stands, so one small result vouches for both hands.
    float HandError() const {
        const Pose bone = PoseOf(ps.player->GetWeaponBone());
        const WeaponAnimSettings& s = ps.weapon->GetWeaponSettings();
        const float r = glm::distance(PoseOf(ps.player->rightHand.tip).position,
                                      engine::anim::World(bone, GripPoseOf(s.rightGrip)).position);
        const float l = glm::distance(PoseOf(ps.player->leftHand.tip).position,
                                      engine::anim::World(bone, GripPoseOf(s.leftGrip)).position);
        return std::max(r, l);
    }
    PlayerScene ps;
};

TEST_F(PlayerWeaponPose, RecoilKicksTheWeaponAndItSettlesBackToRestWithTheHandsOnIt) {
    // Taken in the head's frame, so only movement of the weapon within the view counts as recoil.
    const Pose rest = WeaponInView();
    EXPECT_LT(HandError(), 1e-3f);
    ps.player->recoilAnimation->Play();
    float furthest = 0.0f;
    for (int i = 0; i < 10; ++i) {
        ps.Frame();
        furthest = std::max(furthest, glm::distance(WeaponInView().position, rest.position));
        // Checked on every frame of the kick, as a hand that lags behind for a moment would be
        // missed by a check at the end.
        EXPECT_LT(HandError(), 1e-3f) << "frame " << i;
    }
    EXPECT_GT(furthest, 0.01f) << "the kick moves the weapon back";
    // Long enough for the recoil to finish, so the pose is compared with rest only after playback
    // has stopped.
    ps.Frames(120);
    EXPECT_FALSE(ps.player->recoilAnimation->isPlaying());
    EXPECT_LT(glm::distance(WeaponInView().position, rest.position), 1e-3f);
    EXPECT_LT(AngleDegrees(WeaponInView().rotation, rest.rotation), 0.1f);
    EXPECT_LT(HandError(), 1e-3f);
}

TEST_F(PlayerWeaponPose, TheWeaponPointsWhereTheViewLooksAndTurnsWithIt) {
    // Shown forward (+Z of the weapon) stays within a few degrees of the head's forward.
    const auto forwardGap = [&] {
        const glm::vec3 weaponForward = ps.player->GetWeaponBone()->transform().forward();
        const glm::vec3 view = ps.player->head->transform().forward();
        // Rounding can push the dot product of two parallel unit vectors just above 1, where acos
        // would return NaN.
        return glm::degrees(std::acos(std::clamp(glm::dot(weaponForward, view), -1.0f, 1.0f)));
    };
    EXPECT_LT(forwardGap(), 10.0f);
    // Only the body is turned. The gap is measured against the head, so it stays small only if
    // view and weapon both follow.
    ps.player->transform().SetLocalEulerDegrees({0.0f, 75.0f, 0.0f});
    ps.Frames(2);
    EXPECT_LT(forwardGap(), 10.0f);
    EXPECT_LT(HandError(), 1e-3f);
}

TEST_F(PlayerWeaponPose, AReloadTakesTheLeftHandOffItsGripAndBringsItBack) {
    ps.player->skeletalAnim->Play("Reload_Tac");
    ps.Frames(60); // the middle of the 2 s clip
    const Pose bone = PoseOf(ps.player->GetWeaponBone());
    const glm::vec3 grip =
        engine::anim::World(bone, GripPoseOf(ps.weapon->GetWeaponSettings().leftGrip)).position;
    // Shows that the hand really left the weapon; otherwise a reload that moves nothing would pass
    // the check at the end.
    EXPECT_GT(glm::distance(PoseOf(ps.player->leftHand.tip).position, grip), 0.05f);
    // With the 60 frames before, this makes 150, or 2.5 s at 60 frames a second, which is past the
    // end of the 2 s clip.
    ps.Frames(90);
    EXPECT_LT(HandError(), 1e-3f);
}

} // namespace
} // namespace horde::test
