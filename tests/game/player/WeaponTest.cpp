// Weapons: configuration from items, shots, aim and spread, magazine and bad items.
#include "CombatFixture.h"
#include "engine/log/Log.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/weapons/WeaponAim.h"

#include <cmath>
#include <gtest/gtest.h>

namespace horde::test {
namespace {

// Builds an item whose name is fixed to test_gun, the text the log checks in this file search for
// when a warning has to name its item. The rows are taken by value and moved in, so a caller may
// pass a temporary list or an empty one.
WeaponItemConf Item(const std::string& rarity, int level, std::vector<WeaponStatsConf> rows) {
    return WeaponItemConf{
        .itemName = "test_gun", .rarity = rarity, .level = level, .statsPerRarity = std::move(rows)};
}

// One row of the parameterized test: an item and the figures the weapon must show once it is
// configured. The name becomes the suffix of the generated test name, so it must be unique and
// hold only characters that GoogleTest accepts there.
struct ItemCase {
    const char* name;
    WeaponItemConf item;
    int damages;
    int rpm;
    int capacity;
    int pellets;
    float range;
    float reload;
};

class WeaponItemTest : public ::testing::TestWithParam<ItemCase> {};

TEST_P(WeaponItemTest, StatisticsComeFromTheRowOfTheItemsRarity) {
    const ItemCase& c = GetParam();
    CombatScene cs;
    WeaponParts w = cs.MakeWeapon();
    // The capture starts before both configuration steps, so the check for zero warnings at the
    // end covers InitFromItemData as well as Initialize.
    engine::LogCapture log;
    // The item goes in before Initialize because Initialize fills the magazine up to the capacity
    // known at that moment. In the other order the current count would still reflect the
    // template's magazine.
    w.weapon->InitFromItemData(c.item);
    w.weapon->Initialize(&cs.owner);
    EXPECT_EQ(w.weapon->GetDamages(), c.damages);
    EXPECT_EQ(w.weapon->roundsPerMinutes, c.rpm);
    EXPECT_EQ(w.weapon->GetAmmunitionTotal(), c.capacity);
    EXPECT_EQ(w.weapon->GetAmmunitionCurrent(), c.capacity); // Initialize fills the magazine
    EXPECT_EQ(w.weapon->projectilesPerShoot, c.pellets);
    EXPECT_FLOAT_EQ(w.weapon->GetRange(), c.range);
    EXPECT_FLOAT_EQ(w.weapon->GetReloadTime(), c.reload);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "test_gun"), 0);
}

// As the expected results show, the numbers are bullets per shot, base damage, damage gain per
// level, shots per second, magazine size, range and reload time. The two rows differ in each of
// these, so a mix-up between rows shows in every checked figure.
const WeaponStatsConf kCommon{"Common", 1, 10, 0.15f, 2.5f, 12, 25.0f, 1.5f};
const WeaponStatsConf kRare{"Rare", 8, 20, 0.5f, 1.0f, 6, 12.0f, 2.0f};

// The Rare item at level 1 gives 0.5 x 1 x 20 + 20 = 30 damage and 1 shot per second, hence 60
// rounds per minute. The Epic item matches no row and takes the first one; at level 0 the gain is
// zero, so the base damage of 10 stays.
INSTANTIATE_TEST_SUITE_P(
    Rows, WeaponItemTest,
    ::testing::Values(
        // 0.15 x 3 x 10 + 10 = 14.5, truncated; 2.5 shots per second are 150 rounds per minute.
        ItemCase{"LevelScalesDamage", Item("Common", 3, {kCommon, kRare}), 14, 150, 12, 1, 25.0f, 1.5f},
        ItemCase{"MatchingRarityRow", Item("Rare", 1, {kCommon, kRare}), 30, 60, 6, 8, 12.0f, 2.0f},
        ItemCase{"UnknownRarityUsesFirstRow", Item("Epic", 0, {kCommon, kRare}), 10, 150, 12, 1, 25.0f,
                 1.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WeaponRoundsPerMinute, ExactHalvesRoundToTheEvenNeighbour) {
    // Each rate times 60 is exactly the half in single precision.
    const std::pair<float, int> cases[] = {
        {0.75f / 60.0f, 1}, {1.5f / 60.0f, 2}, {2.5f / 60.0f, 2}, {3.5f / 60.0f, 4}, {2.5f, 150}};
    // The product 2.5 is the case that tells the rounding modes apart: to even it gives 2, while
    // rounding halves up would give 3. The products 1.5 and 3.5 give 2 and 4 under both, but would
    // fail with plain truncation. The last rate is an ordinary one, 2.5 x 60 = 150.
    for (auto [rate, rpm] : cases) {
        CombatScene cs;
        WeaponParts w = cs.MakeWeapon();
        WeaponStatsConf row = kCommon;
        row.fireRate = rate;
        w.weapon->InitFromItemData(Item("Common", 0, {row}));
        EXPECT_EQ(w.weapon->roundsPerMinutes, rpm) << rate;
    }
}

// Three values of one row are unusable at once, yet a single warning is expected. Counting the
// warnings first without a filter and then by item name proves that the one warning is the one
// naming the item.
TEST(WeaponBadItem, UnusableValuesKeepDefaultsWithOneWarningNamingTheItem) {
    CombatScene cs;
    WeaponParts w = cs.MakeWeapon("Gun", 10);
    WeaponStatsConf row = kCommon;
    row.fireRate = 0.0f;
    row.magazineSize = 0;
    // NaN compares false with every number, so a check written only as "less than or equal to
    // zero" would let it through.
    row.reloadTime = std::nanf("");
    engine::LogCapture log;
    w.weapon->InitFromItemData(Item("Common", 0, {row}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "test_gun"), 1);
    EXPECT_EQ(w.weapon->roundsPerMinutes, 200);
    EXPECT_FLOAT_EQ(w.weapon->GetReloadTime(), 1.0f);
    // The rejected magazine size of 0 must leave the capacity of 10 given to MakeWeapon, and the
    // weapon then starts full with those 10 rounds.
    w.weapon->Initialize(&cs.owner);
    EXPECT_EQ(w.weapon->GetAmmunitionTotal(), 10);
    EXPECT_EQ(w.weapon->GetAmmunitionCurrent(), 10);
}

// Here the bad values sit in the weapon's own fields and no item is applied, so Initialize has to
// repair them. The second call finds the rate already replaced and must not warn again.
TEST(WeaponBadItem, TemplateRateOfZeroIsReplacedOnceAndTheWeaponFires) {
    CombatScene cs;
    WeaponParts w = cs.MakeWeapon("Gun", 5);
    w.weapon->roundsPerMinutes = 0;
    w.weapon->reloadTime = 0.0f;
    engine::LogCapture log;
    w.weapon->Initialize(&cs.owner);
    w.weapon->Initialize(&cs.owner);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "roundsPerMinutes"), 1);
    EXPECT_EQ(w.weapon->GetRateOfFire(), 200.0f);
    EXPECT_FLOAT_EQ(w.weapon->GetReloadTime(), 1.0f);
    // These two checks show why a zero rate cannot stay: the interval computed from 0 is not
    // finite, while the replacement rate of 200 gives a usable delay between shots.
    EXPECT_TRUE(std::isfinite(FireCadence::Interval(w.weapon->GetRateOfFire())));
    EXPECT_FALSE(std::isfinite(FireCadence::Interval(0.0f)));
}

// With no row to read, the level of 2 has nothing to scale: damage stays at 10 and the rate at
// 200, and the problem is reported once under the item's name.
TEST(WeaponBadItem, ItemWithoutRowsLeavesTemplateValues) {
    CombatScene cs;
    WeaponParts w = cs.MakeWeapon();
    engine::LogCapture log;
    w.weapon->InitFromItemData(Item("Common", 2, {}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "test_gun"), 1);
    EXPECT_EQ(w.weapon->roundsPerMinutes, 200);
    EXPECT_EQ(w.weapon->GetDamages(), 10);
}

TEST(WeaponMagazine, WeaponWithoutMagazineStillEmptiesAndNeverFiresForever) {
    CombatScene cs;
    // The weapon is put together by hand instead of through MakeWeapon, because the case needs an
    // attachment manager that has a muzzle but no magazine.
    auto* go = cs.scene.CreateObject("Bare");
    auto* muzzle = cs.scene.CreateObject("Muzzle", go)->AddComponent<Muzzle>();
    auto* mgr = go->AddComponent<WeaponAttachmentManager>();
    mgr->SetEquipped(nullptr, muzzle);
    auto* weapon = go->AddComponent<Weapon>();
    weapon->attachmentManager.target = engine::Handle<WeaponAttachmentManagerBehaviour>::From(mgr);
    weapon->bulletObjectTemplate = cs.bulletTemplate.get();
    engine::LogCapture log;
    weapon->Initialize(&cs.owner);
    weapon->Initialize(&cs.owner);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "magazine"), 1);
    int fired = 0;
    // A hundred tries go well past the fallback capacity. Exactly ten may succeed; a weapon that
    // skipped counting for lack of a magazine would reach a hundred.
    for (int i = 0; i < 100; ++i) {
        fired += weapon->Fire(1.0f) ? 1 : 0;
    }
    EXPECT_EQ(fired, 10);
    EXPECT_FALSE(weapon->HasAmmunition());
    weapon->Reload();
    EXPECT_TRUE(weapon->IsReloading());
}

// Ammunition and vibration are counted per shot and bullets per pellet: one shot of 8 pellets
// takes the magazine from 6 to 5, vibrates once and leaves 8 bullets alive. The scene is not run
// in between, so no bullet has had time to hit or expire.
TEST(WeaponFire, EachShotTakesOneRoundWhateverTheBulletCount) {
    CombatScene cs;
    WeaponParts w = cs.MakeWeapon("Shotgun", 6);
    w.weapon->projectilesPerShoot = 8;
    w.weapon->Initialize(&cs.owner);
    ASSERT_TRUE(w.weapon->Fire(1.0f));
    EXPECT_EQ(w.weapon->GetAmmunitionCurrent(), 5);
    EXPECT_EQ(w.weapon->lastShotBullets(), 8);
    EXPECT_EQ(cs.LiveBullets(), 8);
    EXPECT_EQ(cs.owner.vibrations, 1);
}

TEST(WeaponFire, RefusedWhenEmptyReloadingOrWithoutMuzzleOrCamera) {
    CombatScene cs;
    WeaponParts w = cs.MakeWeapon("Gun", 2);
    w.weapon->Initialize(&cs.owner);
    EXPECT_TRUE(w.weapon->Fire(1.0f));
    EXPECT_TRUE(w.weapon->Fire(1.0f));
    EXPECT_FALSE(w.weapon->Fire(1.0f)); // empty
    EXPECT_EQ(w.weapon->GetAmmunitionCurrent(), 0);

    // An amount of 0 means "fill up", so the magazine is full again and Reload has nothing to do.
    // The later amount of -1 takes one round out, which is enough for Reload to start.
    w.weapon->FillAmmunition(0);
    w.weapon->Reload(); // full: nothing
    EXPECT_FALSE(w.weapon->IsReloading());
    w.weapon->FillAmmunition(-1);
    w.weapon->Reload();
    EXPECT_TRUE(w.weapon->IsReloading());
    // One round is still in the magazine here, so the refusal comes from the reload in progress
    // and not from a lack of ammunition.
    EXPECT_FALSE(w.weapon->Fire(1.0f));
    w.weapon->EndReload();
    EXPECT_TRUE(w.weapon->Fire(1.0f));

    cs.owner.camera = nullptr;
    EXPECT_FALSE(w.weapon->Fire(1.0f));
}

TEST(WeaponFire, InfiniteAmmunitionKeepsTheCount) {
    CombatScene cs;
    WeaponParts w = cs.MakeWeapon("Gun", 3);
    w.weapon->Initialize(&cs.owner);
    cs.owner.infiniteAmmo = true;
    // Twenty shots from a magazine of three: if rounds were still being taken, the assertion would
    // stop the test at the fourth shot.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(w.weapon->Fire(1.0f));
    }
    EXPECT_EQ(w.weapon->GetAmmunitionCurrent(), 3);
}

TEST(WeaponFire, BulletsCarryTruncatedDamageAndReportToTheOwner) {
    CombatScene cs;
    WeaponParts w = cs.MakeWeapon();
    w.weapon->damages = 15;
    // Without spread the bullet flies straight at the target 20 m ahead, so the hit does not
    // depend on a random draw. The half second of simulation must be long enough for the bullet to
    // cover that distance.
    w.weapon->spreadAngle = 0.0f;
    cs.owner.damagesMultiplier = 1.5f; // 22.5 -> 22
    auto* target = cs.MakeTarget("Target", {0, 0, 20});
    w.weapon->Initialize(&cs.owner);
    ASSERT_TRUE(w.weapon->Fire(1.0f));
    cs.Run(0.5f);
    EXPECT_EQ(target->CurrentHp(), 100 - 22);
    ASSERT_EQ(cs.owner.hits.size(), 1u);
    EXPECT_EQ(cs.owner.hits[0], ZombieBodyPartType::UNKNOWN);
    EXPECT_EQ(cs.LiveBullets(), 0);
}

// The aimed point is found first and the shot direction then runs from the muzzle to that point,
// so the expected vectors subtract the muzzle position. A multiplier of 0 removes the spread and
// leaves the pure aim to compare.
TEST(WeaponAim, AimsAtTheRayHitOrAThousandMetresAhead) {
    CombatScene cs;
    WeaponParts w = cs.MakeWeapon();
    w.weapon->Initialize(&cs.owner);
    const glm::vec3 muzzle = w.muzzle->transform().position();

    ASSERT_TRUE(w.weapon->Fire(0.0f));
    glm::vec3 dir = w.weapon->lastAimRotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::length(glm::normalize(glm::vec3(0, 0, 1000) - muzzle) - dir), 0.0f, 1e-5f);

    // The wall is centred at z = 5 and is 0.2 thick, so the ray meets its near face at 5 - 0.1 =
    // 4.9, the point used in the expected direction.
    cs.MakeTarget("Wall", {0, 0, 5}, 100, {10, 10, 0.2f});
    ASSERT_TRUE(w.weapon->Fire(0.0f));
    dir = w.weapon->lastAimRotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::length(glm::normalize(glm::vec3(0, 0, 4.9f) - muzzle) - dir), 0.0f, 1e-4f);
}

TEST(WeaponSpread, BulletsStayInTheConeAndZeroMultiplierFollowsTheAim) {
    CombatScene cs;
    WeaponParts w = cs.MakeWeapon("Shotgun", 1000);
    w.weapon->projectilesPerShoot = 8;
    w.weapon->spreadAngle = 5.0f;
    // The camera is turned away from the world axes on purpose: a spread applied in world axes
    // instead of around the aim could pass unnoticed with an unrotated camera.
    cs.cameraObject->transform().SetRotation(AimRotation({20.0f, 130.0f, 0.0f}));
    w.weapon->Initialize(&cs.owner);

    std::vector<Projectile*> bullets;
    float widest = 0.0f;
    for (int shot = 0; shot < 30; ++shot) {
        ASSERT_TRUE(w.weapon->Fire(1.0f));
        const glm::vec3 aim = w.weapon->lastAimRotation() * glm::vec3(0, 0, 1);
        bullets.clear();
        cs.scene.FindComponents(bullets);
        for (Projectile* b : bullets) {
            // Rounding can push the dot product of two unit vectors slightly past 1, where acos
            // returns NaN; the clamp prevents that.
            float angle =
                glm::degrees(std::acos(glm::clamp(glm::dot(b->transform().forward(), aim), -1.0f, 1.0f)));
            widest = std::max(widest, angle);
            // Two perpendicular offsets of at most 5 degrees each combine to about 5 x sqrt(2) =
            // 7.07 degrees at the corner, so that is the limit and not 5.
            EXPECT_LE(angle, 5.0f * std::sqrt(2.0f) + 0.01f);
        }
        // Each shot's bullets go back to the pool before the next one. Otherwise the next search
        // would also find older bullets and compare them with an aim that is not theirs, and the
        // final count of 8 would fail.
        for (Projectile* b : bullets) {
            VARN::Toolkit::Pooling::PoolsManager::ReleaseObject(&b->gameObject());
        }
    }
    EXPECT_GT(widest, 4.0f); // the draws do reach out to the edge of the cone

    ASSERT_TRUE(w.weapon->Fire(0.0f));
    const glm::vec3 aim = w.weapon->lastAimRotation() * glm::vec3(0, 0, 1);
    bullets.clear();
    cs.scene.FindComponents(bullets);
    ASSERT_EQ(bullets.size(), 8u);
    for (Projectile* b : bullets) {
        EXPECT_NEAR(glm::length(b->transform().forward() - aim), 0.0f, 1e-4f);
    }
}

// One rotation can be written as several sets of Euler angles, so the test compares the rotations
// and not the numbers. The absolute value is needed because a quaternion and its negative describe
// the same rotation. The pitches of 89 and 271 lie one degree from straight up or down, where the
// conversion is most delicate.
TEST(WeaponAim, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {10, 350, 0}, {300, 45, 20}, {89, 200, 0}, {271, 10, 5}};
    for (const glm::vec3& e : cases) {
        glm::vec3 back = AimEulerDegrees(AimRotation(e));
        glm::quat a = AimRotation(e), b = AimRotation(back);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << " " << e.y << " " << e.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
}

// Zero fills to 6, 5 + 3 = 8 is capped at the capacity of 6, 2 + 1 = 3 is a plain addition, and 2
// - 5 = -3 stops at 0.
TEST(WeaponMagazine, FillAmmunitionFillsOrAddsWithinCapacity) {
    struct Case {
        int start, amount, expected;
    } cases[] = {{3, 0, 6}, {5, 3, 6}, {2, 1, 3}, {2, -5, 0}};
    for (const Case& c : cases) {
        CombatScene cs;
        WeaponParts w = cs.MakeWeapon("Gun", 6);
        w.weapon->Initialize(&cs.owner);
        // Initialize leaves 6 rounds, so adding start - 6 brings the count to the wanted start;
        // for a start of 3 that is an amount of -3.
        w.weapon->FillAmmunition(c.start - 6);
        ASSERT_EQ(w.weapon->GetAmmunitionCurrent(), c.start);
        w.weapon->FillAmmunition(c.amount);
        EXPECT_EQ(w.weapon->GetAmmunitionCurrent(), c.expected) << c.start << " + " << c.amount;
    }
}

// Equip has two effects to check: it activates the weapon's object, and it asks the owner for a
// reload only if the magazine is empty. The first call, with 2 rounds left, must ask for nothing.
TEST(WeaponEquip, EmptyMagazineAsksTheOwnerToReload) {
    CombatScene cs;
    WeaponParts w = cs.MakeWeapon("Gun", 2);
    w.weapon->Initialize(&cs.owner);
    w.weapon->gameObject().SetActive(false);
    w.weapon->Equip(false);
    EXPECT_TRUE(w.weapon->gameObject().activeSelf());
    EXPECT_EQ(cs.owner.reloadRequests, 0);
    w.weapon->FillAmmunition(-2);
    w.weapon->Equip(true);
    EXPECT_EQ(cs.owner.reloadRequests, 1);
}

} // namespace
} // namespace horde::test

namespace horde::test {
namespace {

TEST(WeaponMuzzle, FlashEmitsParticlesAndLightsForItsDuration) {
    CombatScene cs;
    VARN::Toolkit::Pooling::ObjectTemplate flash("Flash", [](engine::Scene& s, engine::GameObject* parent) {
        auto* go = s.CreateObject("Flash", parent);
        go->AddComponent<engine::render::ParticleSystem>();
        return go;
    });
    VARN::Toolkit::Pooling::ObjectTemplate light("FlashLight",
                                                 [](engine::Scene& s, engine::GameObject* parent) {
                                                     auto* go = s.CreateObject("FlashLight", parent);
                                                     go->AddComponent<engine::render::Light>();
                                                     return go;
                                                 });
    auto* go = cs.scene.CreateObject("Muzzle");
    // The object stays inactive while the component's fields are set, so that activation finds the
    // templates and durations already in place.
    go->SetActive(false);
    auto* muzzle = go->AddComponent<Muzzle>();
    muzzle->flashParticlesObject = &flash;
    muzzle->flashLightObject = &light;
    muzzle->flashParticlesCount = 7;
    muzzle->flashLightDuration = 0.1f;
    muzzle->flashLightOffset = {0, 0, 0.05f};
    go->SetActive(true);
    muzzle->BuildFlashParts();
    ASSERT_NE(muzzle->GetParticlesFire(), nullptr);
    ASSERT_NE(muzzle->GetFlashLight(), nullptr);
    EXPECT_FALSE(muzzle->GetFlashLight()->enabled());
    EXPECT_NEAR(muzzle->GetFlashLight()->transform().localPosition().z, 0.05f, 1e-6f);
    // One Effect call emits the configured 7 particles and switches the light on. With a duration
    // of 0.1 s the light must still be on after 0.05 s and off once 0.15 s have passed in total.
    muzzle->Effect();
    EXPECT_EQ(muzzle->GetParticlesFire()->particleCount(), 7);
    EXPECT_TRUE(muzzle->GetFlashLight()->enabled());
    cs.Run(0.05f);
    EXPECT_TRUE(muzzle->GetFlashLight()->enabled());
    cs.Run(0.1f);
    EXPECT_FALSE(muzzle->GetFlashLight()->enabled());
}

} // namespace
} // namespace horde::test
