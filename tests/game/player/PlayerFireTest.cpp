#include "PlayerTestScene.h"
#include "engine/anim/Animator.h"
#include "game/health/DamageableServices.h"
#include "game/player/InputsManager.h"
#include "game/player/PlayerLook.h"
#include "game/player/PlayerMovement.h"

namespace horde::test {
namespace {

class PlayerFireTest : public ::testing::Test {
protected:
    PlayerScene s;
    int found = 0;
    int lost = 0;
    // Declared after the scene and the counters, so it is destroyed before them and the callbacks
    // are gone by the time the events and the counted fields go.
    engine::SubscriptionBag subs;
    // Call this before the frames to be counted. The scene has already run 30 frames while it was
    // built, and their lost events are left out.
    void Count() {
        subs += s.player->onEnemyFound.Subscribe([this] { ++found; });
        subs += s.player->onEnemyLost.Subscribe([this] { ++lost; });
    }
};

TEST_F(PlayerFireTest, FiresWhileAnEnemyIsUnderTheCrosshairAndStopsWhenItLeaves) {
    Count();
    s.Frames(10);
    EXPECT_EQ(s.weapon->shots, 0);
    EXPECT_EQ(lost, 10); // once per frame without a target, not only on the transition
    EXPECT_EQ(s.player->target(), nullptr);

    engine::GameObject* enemy = s.AddEnemy({0.0f, 1.7f, 5.0f});
    s.Frame();
    EXPECT_EQ(found, 1);
    EXPECT_EQ(s.player->target(), &enemy->transform());
    // The shot comes in the very frame that finds the enemy, because the frames run so far are
    // longer than one interval.
    EXPECT_EQ(s.weapon->shots, 1);
    s.Frames(59); // one second at 600 rpm: a shot every 0.1 s
    EXPECT_EQ(found, 1);
    // The gap must be longer than 0.1 s, which is six frames, so rounding decides between six and
    // seven. Shots in frames 1, 7, up to 55 make ten, and in frames 1, 8, up to 57 make nine.
    EXPECT_GE(s.weapon->shots, 9);
    EXPECT_LE(s.weapon->shots, 10);

    enemy->transform().SetPosition({5.0f, 1.7f, 5.0f}); // off the crosshair
    const int shots = s.weapon->shots;
    // Half a second is room for about five shots, so an unchanged count is no accident of the
    // interval.
    s.Frames(30);
    EXPECT_EQ(s.weapon->shots, shots);
    EXPECT_EQ(s.player->target(), nullptr);
}

TEST_F(PlayerFireTest, OnlyEnemiesOfTheDetectedTeamsWithinRangeAndInFrontOfWallsAreTargets) {
    struct Case {
        const char* name;
        int team;
        float distance;
        bool wall;
        bool detected;
    };
    for (const Case c :
         {Case{"enemy", 1, 5.0f, false, true}, Case{"ally", 0, 5.0f, false, false},
          Case{"beyond range", 1, 25.0f, false, false}, Case{"behind a wall", 1, 5.0f, true, false}}) {
        // A scene for each case, so that its enemy is the only one and no wall is left over from
        // the case before.
        PlayerScene t;
        t.AddEnemy({0.0f, 1.7f, c.distance}, c.team);
        if (c.wall) {
            engine::GameObject* wall = t.scene.CreateObject("Wall");
            // The wall stands at 3 m, between the player and the enemy at 5 m, and at 4 m across
            // it covers the whole 1 m box. The beyond range case needs no wall, since 25 m exceeds
            // the weapon's firing distance of 20 m.
            wall->transform().SetPosition({0.0f, 1.7f, 3.0f});
            wall->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {4, 4, 0.2f}});
        }
        t.Frames(3);
        EXPECT_EQ(t.player->target() != nullptr, c.detected) << c.name;
        EXPECT_EQ(t.weapon->shots > 0, c.detected) << c.name;
    }
}

TEST_F(PlayerFireTest, AnotherColliderOfTheSameEnemyIsANewTarget) {
    Count();
    engine::GameObject* enemy = s.AddEnemy({0.0f, 1.7f, 5.0f});
    engine::GameObject* part = s.scene.CreateObject("Head", enemy);
    // The body's front face is at z = 4.5. The part is centred at 4.2 with its front at 4.05, so
    // once active it is the first thing on the line of sight.
    part->transform().SetLocalPosition({0.0f, 0.0f, -0.8f}); // in front of the body
    part->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {0.3f, 0.3f, 0.3f}});
    // Hidden for the first frame, so the body is found first and the part then counts as a second
    // find.
    part->SetActive(false);
    s.Frame();
    part->SetActive(true);
    s.Frame();
    EXPECT_EQ(found, 2);
    // The target is the transform of the collider that was hit, not that of the enemy it belongs
    // to.
    EXPECT_EQ(s.player->target(), &part->transform());
}

TEST_F(PlayerFireTest, ShotsAreSpacedByTheIntervalOnGameTimeAndNeverTwicePerFrame) {
    // 480 rpm with a multiplier of 2: 1/16 s. Frames of exactly that fire every other frame,
    // because the gap must be strictly longer than the interval.
    s.weapon->roundsPerMinutes = 480;
    s.player->MultiplyFireRate(2.0f);
    // Enough rounds for the whole run. With the usual ten the magazine would run dry and a reload
    // would disturb the count.
    s.weapon->SetCapacity(1000);
    s.AddEnemy({0.0f, 1.7f, 5.0f});
    s.Frames(20, 1.0f / 16.0f);
    // Frames 1, 3, 5 and so on up to 19 fire, which makes ten shots.
    EXPECT_EQ(s.weapon->shots, 10);

    // Long frames still fire once each.
    PlayerScene slow;
    slow.weapon->SetCapacity(1000);
    slow.AddEnemy({0.0f, 1.7f, 5.0f});
    slow.Frames(10, 0.3f);
    // A frame of 0.3 s spans three intervals of 0.1 s, but the shots missed are not made up later.
    EXPECT_EQ(slow.weapon->shots, 10);

    // Bullet time slows the rate with the game clock.
    PlayerScene bullet;
    bullet.weapon->SetCapacity(1000);
    bullet.AddEnemy({0.0f, 1.7f, 5.0f});
    bullet.scene.clock().SetTimeScale(0.25f);
    bullet.Frames(60);
    // Sixty frames at a quarter of the speed are 0.25 s of game time, with room for shots near 0,
    // 0.1 and 0.2 s. On real time there would be nine or ten.
    EXPECT_GE(bullet.weapon->shots, 2);
    EXPECT_LE(bullet.weapon->shots, 3);
}

TEST_F(PlayerFireTest, AnEmptyMagazineTurnsTheShotIntoAReloadUnlessShootingIsOff) {
    s.weapon->SetCapacity(2);
    s.AddEnemy({0.0f, 1.7f, 5.0f});
    s.player->CanShoot = false;
    s.weapon->SetAmmo(0);
    // An enemy is in view and the magazine is empty, so CanShoot alone holds back the reload.
    s.Frames(30);
    EXPECT_EQ(s.weapon->reloads, 0);
    EXPECT_FALSE(s.player->reloading);

    s.player->CanShoot = true;
    s.Frame();
    EXPECT_EQ(s.weapon->reloads, 1);
    EXPECT_TRUE(s.player->reloading);
    s.Frames(30);
    EXPECT_EQ(s.weapon->reloads, 1); // a reload in progress blocks further requests and shots
    EXPECT_EQ(s.weapon->shots, 0);
    // The fill comes before the end, as the player still has to be reloading to accept rounds. The
    // fake weapon's Reload() just counts, so without these two calls the reload would last for
    // ever.
    s.player->FillAmmunition(0);
    s.player->AnimationEndedReload();
    EXPECT_FALSE(s.player->reloading);
    EXPECT_EQ(s.weapon->endReloads, 1);
    s.Frame();
    EXPECT_EQ(s.weapon->shots, 1);
}

TEST_F(PlayerFireTest, TheLastShotIsFollowedByAReloadThreeTenthsOfASecondLater) {
    s.weapon->SetCapacity(1);
    engine::GameObject* enemy = s.AddEnemy({0.0f, 1.7f, 5.0f});
    s.Frame();
    ASSERT_EQ(s.weapon->shots, 1);
    enemy->SetActive(false); // nothing to shoot at: only the check can start the reload
    // Fifteen frames are 0.25 s, still short of the 0.3 s. Five more make 0.33 s, just past it.
    s.Frames(15);
    EXPECT_EQ(s.weapon->reloads, 0);
    s.Frames(5);
    EXPECT_EQ(s.weapon->reloads, 1);
}

TEST_F(PlayerFireTest, DeathStopsDetectionAndFiringWhateverTheWeapon) {
    Count();
    s.AddEnemy({0.0f, 1.7f, 5.0f});
    s.Frame();
    ASSERT_EQ(s.weapon->shots, 1);
    s.player->Go();
    s.player->damageable()->TakeDamages(1000);
    EXPECT_EQ(s.player->target(), nullptr);
    EXPECT_FALSE(s.player->inputsManager->enabled());
    EXPECT_FALSE(s.player->playerMovement->canMove);
    // Taken after the death, so events raised by dying itself do not matter. From here on even the
    // lost event, otherwise raised in each frame without a target, must stay silent.
    const int before = lost + found;
    // A full magazine rules out missing rounds as the reason for the silence and leaves nothing to
    // reload.
    s.weapon->SetAmmo(s.weapon->GetAmmunitionTotal());
    s.Frames(120);
    EXPECT_EQ(s.weapon->shots, 1);
    EXPECT_EQ(s.weapon->reloads, 0);
    EXPECT_EQ(lost + found, before);
    auto* body = s.player->GetComponent<engine::anim::Animator>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->enabled());
    EXPECT_TRUE(body->GetCurrentStateInfo(0).IsName("Dead"));
}

TEST_F(PlayerFireTest, AGrenadeThrowHidesTheWeaponAbortsTheReloadAndReequipsAtItsEnd) {
    s.AddEnemy({0.0f, 1.7f, 5.0f});
    // Three of ten rounds, so there is something to reload. It also gives a number that shows
    // whether the late fill got through.
    s.weapon->SetAmmo(3);
    s.player->Reload();
    ASSERT_TRUE(s.player->reloading);
    s.player->ThrowGrenade();
    EXPECT_TRUE(s.player->throwing);
    EXPECT_FALSE(s.player->reloading);
    EXPECT_EQ(s.weapon->endReloads, 1);
    s.player->FillAmmunition(0); // the reload clip's fill arrives during the throw: refused
    EXPECT_EQ(s.weapon->ammo(), 3);
    s.Frames(10); // the throw clip's start event: the weapon is put away
    EXPECT_FALSE(s.weapon->gameObject().activeSelf());
    const int shots = s.weapon->shots;
    s.Frames(90); // the whole throw clip
    EXPECT_FALSE(s.player->throwing);
    EXPECT_EQ(s.weapon->equips, 1);
    // The enemy is under the crosshair all the while, so it is the throw that holds the fire and
    // not the lack of a target.
    EXPECT_EQ(s.weapon->shots, shots);
}

TEST_F(PlayerFireTest, AnyEquipmentChangeReinitialisesTheWeaponAndWithoutOneNothingIsDetected) {
    // Building the scene has initialised the weapon already, so the test compares with this count
    // and not with zero.
    const int inits = s.weapon->initializes;
    s.weapon->SetAmmo(2);
    s.equipment->onEquipmentChanged.Invoke();
    EXPECT_EQ(s.weapon->initializes, inits + 1);
    EXPECT_EQ(s.weapon->ammo(), s.weapon->GetAmmunitionTotal());

    // Equipment without any weapon: the lost event still comes once per frame, although an enemy
    // stands in front.
    PlayerScene bare(false);
    int lostBare = 0;
    auto sub = bare.player->onEnemyLost.Subscribe([&] { ++lostBare; });
    bare.AddEnemy({0.0f, 1.7f, 5.0f});
    bare.Frames(5);
    EXPECT_EQ(bare.player->target(), nullptr);
    EXPECT_EQ(lostBare, 5);
    // These calls have no check of their own. They just have to return when there is no weapon to
    // act on.
    bare.player->Reload();
    bare.player->EjectCasing();
    bare.player->FillAmmunition(0);
    bare.player->AnimationEndedReload();
}

TEST_F(PlayerFireTest, AWeaponChangeHolstersFirstUnlessAlreadyHolstered) {
    FakeWeapon* second = s.AddWeapon();
    s.player->TryEquip();
    EXPECT_TRUE(s.player->holstering);
    // The change waits for the holster clip, so the old weapon stays equipped until then.
    EXPECT_EQ(s.equipment->equipped, 0);
    s.Frames(60); // the holster clip ends the wait
    EXPECT_FALSE(s.player->holstered);
    EXPECT_EQ(s.equipment->equipped, 1);
    EXPECT_EQ(s.player->equippedWeapon(), second);

    s.player->TryHolster();
    ASSERT_TRUE(s.player->holstered);
    // Ends the holstering by hand as if the clip had run out, which leaves the player holstered
    // and idle. The next change then needs one frame instead of a clip, and the index wraps from 1
    // back to 0.
    s.player->holstering = false;
    s.player->TryEquip();
    s.Frame();
    EXPECT_EQ(s.equipment->equipped, 0); // at once
}

} // namespace
} // namespace horde::test

namespace horde::test {
namespace {

class CountingCombo : public ComboFeed {
public:
    // Kept in order of arrival, so a test can compare the whole sequence and not just the totals.
    std::vector<ComboAction> actions;
    void IncCombo(ComboType, ComboAction a) override { actions.push_back(a); }
};

class CountingVibration : public VARN::Damageable::DamageableVibrationService {
public:
    std::vector<VARN::Damageable::VibrationType> calls;
    void Vibrate(VARN::Damageable::VibrationType t) override { calls.push_back(t); }
};

TEST(PlayerFeedbackTest, KillsHeadshotsAndLostLimbsFeedTheComboAndHitsAndKillsVibrate) {
    using VARN::Damageable::VibrationType;
    PlayerScene s;
    auto* combo = s.scene.CreateObject("Combo")->AddComponent<CountingCombo>();
    // Just placed in the scene, while the combo feed has to be assigned to the player.
    auto* haptics = s.scene.CreateObject("Haptics")->AddComponent<CountingVibration>();
    s.player->comboController = combo;
    int hits = 0, kills = 0;
    auto a = s.player->onEnemyHit.Subscribe([&] { ++hits; });
    auto b = s.player->onEnemyKill.Subscribe([&] { ++kills; });

    for (ZombieBodyPartType part :
         {ZombieBodyPartType::UNKNOWN, ZombieBodyPartType::HEAD, ZombieBodyPartType::BODY,
          ZombieBodyPartType::LEG, ZombieBodyPartType::ARM}) {
        s.player->OnEnemyHit(part);
        s.player->OnEnemyDismembered(part);
    }
    s.player->OnEnemyKill();
    EXPECT_EQ(hits, 5);
    EXPECT_EQ(kills, 1);
    // Ten calls leave three entries: the hit on the head, then the lost leg and the lost arm. The
    // kill adds the fourth. Hits elsewhere still raise onEnemyHit, hence five hits above.
    EXPECT_EQ(combo->actions, (std::vector<ComboAction>{ComboAction::HEADSHOT, ComboAction::DISMEMBER,
                                                        ComboAction::DISMEMBER, ComboAction::KILL}));
    s.player->damageable()->TakeDamages(10);
    // The five enemy hits add nothing here. The two entries are the kill and then the damage the
    // player took.
    EXPECT_EQ(haptics->calls, (std::vector<VibrationType>{VibrationType::MEDIUM, VibrationType::BIG}));

    s.player->SetInvincible(true);
    // TakeDamages returns the damage that was really dealt, so zero means the hit was refused.
    EXPECT_EQ(s.player->damageable()->TakeDamages(10), 0);
    s.player->SetInvincible(false);
    EXPECT_EQ(s.player->damageable()->TakeDamages(10), 10);
}

} // namespace
} // namespace horde::test
