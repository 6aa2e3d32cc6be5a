// Automatic fire over time: rate of fire, magazine and animation-timed reloads, at two frame
// rates.
#include "ArmsRig.h"
#include "game/player/weapons/FireCadence.h"

#include <gtest/gtest.h>

namespace horde::test {
namespace {

struct RunResult {
    int shots = 0;
    int ammo = 0;
    int reloads = 0;
};

RunResult FireFor(float seconds, float fps, int rpm, int capacity, float reloadTime) {
    RigScene rig(capacity, reloadTime);
    rig.parts.weapon->roundsPerMinutes = rpm;
    rig.cs.Run(seconds, 1.0f / fps);
    return {rig.shooter->shots, rig.parts.weapon->GetAmmunitionCurrent(),
            static_cast<int>(rig.shooter->reloadEnds.size())};
}

TEST(WeaponRateOfFire, TenSecondsFireTheRatedShotsAtSixtyAndThirtyFps) {
    // 600 rounds per minute are 10 a second whatever the frame rate; 450 do not divide either
    // frame length.
    for (int rpm : {600, 450, 200}) {
        RunResult at60 = FireFor(10.0f, 60.0f, rpm, 100000, 1.0f);
        RunResult at30 = FireFor(10.0f, 30.0f, rpm, 100000, 1.0f);
        const int rated = rpm / 6; // shots in 10 s
        EXPECT_NEAR(at60.shots, rated, 1) << rpm;
        EXPECT_EQ(at60.shots, at30.shots) << rpm;
    }
}

TEST(WeaponRateOfFire, MagazineAndReloadsGiveTheSameCountsAtBothFrameRates) {
    // 6 rounds at 2 a second, 1.5 s reloads: 3 s per magazine and reload, so 10 s hold two full
    // magazines, two reloads and four shots of the third. Reloads end on a frame, which the
    // half-second interval absorbs.
    RunResult at60 = FireFor(10.0f, 60.0f, 120, 6, 1.5f);
    RunResult at30 = FireFor(10.0f, 30.0f, 120, 6, 1.5f);
    EXPECT_EQ(at60.reloads, 2);
    EXPECT_EQ(at60.shots, 16);
    EXPECT_EQ(at60.ammo, 2);
    EXPECT_EQ(at30.reloads, at60.reloads);
    EXPECT_EQ(at30.shots, at60.shots);
    EXPECT_EQ(at30.ammo, at60.ammo);
}

TEST(WeaponRateOfFire, FastWeaponLosesAtMostAFrameAtEachReload) {
    // 30 rounds at 10 a second: each reload ends on a frame boundary, so at 30 fps the frames
    // around two reloads may cost one 100 ms shot, never more; every magazine is emptied in full.
    RunResult at60 = FireFor(10.0f, 60.0f, 600, 30, 1.5f);
    RunResult at30 = FireFor(10.0f, 30.0f, 600, 30, 1.5f);
    for (const RunResult& r : {at60, at30}) {
        EXPECT_EQ(r.reloads, 2);
        EXPECT_EQ(r.shots + r.ammo, 90); // every round fired or still in the third magazine
    }
    EXPECT_NEAR(at60.shots, at30.shots, 1);
    EXPECT_NEAR(at60.shots, 72, 1); // 30 + 30 + about 12 after the second reload
}

TEST(WeaponRateOfFire, AShotAfterAPauseStartsANewSchedule) {
    // One shot a second; the trigger comes back 1.9 s after the first shot (another weapon's
    // schedule, or a target found again): the next shot still waits its whole interval.
    const float frame = 1.0f / 60.0f;
    FireCadence cadence;
    cadence.Shot(0.0f, 1.0f, frame);
    ASSERT_TRUE(cadence.Ready(1.9f, 1.0f));
    cadence.Shot(1.9f, 1.0f, frame);
    EXPECT_FALSE(cadence.Ready(2.05f, 1.0f)) << "not 0.15 s after the last shot";
    EXPECT_TRUE(cadence.Ready(2.91f, 1.0f));
}

TEST(WeaponRateOfFire, FireRateFollowsTheClockScale) {
    RigScene rig(100000, 1.0f);
    rig.parts.weapon->roundsPerMinutes = 600;
    rig.cs.scene.clock().SetTimeScale(0.5f);
    rig.cs.Run(10.0f); // 5 s of game time
    EXPECT_NEAR(rig.shooter->shots, 50, 1);
}

TEST(WeaponReload, ReloadLastsTheReloadTimeWhateverTheClipLength) {
    // The tactical clip lasts 2 s, the empty one 2.4 s; each is sized from its own clip and the
    // reload time decides.
    for (float reloadTime : {0.5f, 1.5f, 3.0f}) {
        for (bool empty : {false, true}) {
            RigScene rig(10, reloadTime, ArmsController(2.0f, 2.4f));
            rig.shooter->aiming = false;
            rig.parts.weapon->FillAmmunition(empty ? -10 : -4);
            rig.cs.Run(0.1f);
            rig.shooter->TryReload();
            EXPECT_TRUE(rig.parts.weapon->IsReloading());
            EXPECT_FLOAT_EQ(rig.arms->GetFloat("ReloadSpeed"), (empty ? 2.4f : 2.0f) / reloadTime);
            EXPECT_TRUE(rig.arms->GetCurrentStateInfo(0).IsName(empty ? "Reload_Empty" : "Reload_Tac"));
            rig.cs.Run(reloadTime + 0.5f);
            ASSERT_EQ(rig.shooter->reloadEnds.size(), 1u);
            const float took = rig.shooter->reloadEnds[0] - rig.shooter->reloadStarts[0];
            EXPECT_NEAR(took, reloadTime, 1.0f / 60.0f + 1e-4f) << reloadTime << (empty ? " empty" : " tac");
            EXPECT_FALSE(rig.parts.weapon->IsReloading());
            EXPECT_TRUE(rig.parts.weapon->IsFull());
        }
    }
}

TEST(WeaponReload, TheClipTheOverrideSetPlaysSetsTheReloadSpeed) {
    using namespace engine::anim;
    engine::data::LoadErrors errors;
    ClipOverrideDef tac{
        "Reload_Tac_Clip",
        Clip("Rifle_Reload", 3.0f, {{0.8f, "OnAmmunitionFill"}, {1.0f, "OnAnimationEndedReload"}})};
    auto ov = AnimatorOverrideController::Create("rifle", ArmsController(), {tac}, "rifle", errors);
    ASSERT_TRUE(errors.empty());
    RigScene rig(10, 1.5f);
    rig.shooter->aiming = false;
    rig.parts.weapon->weaponSettings.controller = ov;
    rig.parts.weapon->Equip(true);
    rig.parts.weapon->FillAmmunition(-3);
    rig.shooter->TryReload();
    EXPECT_FLOAT_EQ(rig.arms->GetFloat("ReloadSpeed"), 3.0f / 1.5f);
    rig.cs.Run(2.0f);
    ASSERT_EQ(rig.shooter->reloadEnds.size(), 1u);
    EXPECT_NEAR(rig.shooter->reloadEnds[0] - rig.shooter->reloadStarts[0], 1.5f, 1.0f / 60.0f + 1e-4f);
}

TEST(WeaponManualReload, TwoOfSixPlaysStartFourLoopsAndEndWithinTheReloadTime) {
    RigScene rig(6, 2.0f, ArmsController(), /*manual=*/true);
    rig.shooter->aiming = false;
    auto* manual = static_cast<WeaponManual*>(rig.parts.weapon);
    manual->FillAmmunition(-4);
    rig.shooter->TryReload();
    // T = 0.5 + 4 x 0.4 + 0.6 = 2.7, played at T / 2.
    EXPECT_FLOAT_EQ(manual->reloadSpeed(), 2.7f / 2.0f);
    EXPECT_TRUE(rig.arms->GetCurrentStateInfo(0).IsName("Reload_Start"));
    rig.cs.Run(3.0f);
    EXPECT_EQ(manual->GetAmmunitionCurrent(), 6);
    EXPECT_EQ(rig.shooter->loops, 5); // after the start and after each of the four loops
    ASSERT_EQ(rig.shooter->reloadEnds.size(), 1u);
    // Each of the six clips ends on a frame and the next starts there: up to a frame each.
    EXPECT_NEAR(rig.shooter->reloadEnds[0] - rig.shooter->reloadStarts[0], 2.0f, 6.0f / 60.0f);
}

} // namespace
} // namespace horde::test
