/*
 * Runs a player with its equipment, the built-in weapons and the object pools in one scene, and
 * checks arming by weapon name, firing at a target with health, and throwing a grenade from the
 * hand. The fixture adds the pools and weapons before it gives the player its equipment, and each
 * test calls Initialize before Setup. Results are read from the player's events and counters and
 * from the state of scene objects after a number of frames.
 */
#include "PlayerTestScene.h"
#include "engine/physics/Rigidbody.h"
#include "game/items/EquipmentManager.h"
#include "game/items/ItemRuntime.h"
#include "game/player/DefaultWeapons.h"
#include "game/player/projectiles/Throwable.h"
#include "game/toolkit/pooling/PoolsManager.h"

namespace horde::test {
namespace {

// The player with its own equipment and the built-in weapons, against a target with health.
class PlayerWeaponsTest : public ::testing::Test {
protected:
    void SetUp() override {
        s.scene.CreateObject("Pools")->AddComponent<VARN::Toolkit::Pooling::PoolsManager>();
        s.scene.CreateObject("Weapons")->AddComponent<DefaultWeapons>();
        equipment = s.player->GetComponent<EquipmentManager>();
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a null
        // equipment pointer.
        ASSERT_NE(equipment, nullptr);
        s.player->SetEquipment(equipment);
    }
    VARN::Damageable::Damageable* AddTarget(glm::vec3 at, int hp) {
        engine::GameObject* enemy = s.AddEnemy(at);
        enemy->SetLayer(kZombieHitZoneLayer);
        return enemy->AddComponent<VARN::Damageable::Damageable>(hp);
    }
    PlayerScene s{false};
    EquipmentManager* equipment = nullptr;
};

TEST_F(PlayerWeaponsTest, WithoutAuthoredWeaponsTheRunsPoolArmsThePlayerNewestInHand) {
    engine::LogCapture log;
    equipment->config.weaponSlots = 2;
    // Laser names no weapon: it costs one warning and takes no slot, so three names fill the two
    // slots exactly.
    s.player->Initialize({"Pistol", "Laser", "Shotgun"}, {"Grenade"});
    s.player->Setup();
    EXPECT_EQ(equipment->weapons.size(), 2u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Laser"), 1);
    Weapon* inHand = s.player->equippedWeapon();
    ASSERT_NE(inHand, nullptr);
    EXPECT_EQ(inHand->gameObject().name(), "Shotgun");
    EXPECT_EQ(inHand->projectilesPerShoot, 8);
    EXPECT_TRUE(inHand->gameObject().activeSelf());
    EXPECT_EQ(inHand->gameObject().parent(), s.player->GetWeaponBone());
    EXPECT_FALSE(equipment->weapons[0].Get()->gameObject().activeSelf());
    EXPECT_EQ(inHand->GetAmmunitionCurrent(), inHand->GetAmmunitionTotal());
}

TEST_F(PlayerWeaponsTest, RealBulletsHitTheTargetAndReportBackUntilItDies) {
    int hits = 0;
    auto sub = s.player->onEnemyHit.Subscribe([&] { ++hits; });
    s.player->Initialize({"Pistol"}, {});
    s.player->Setup();
    VARN::Damageable::Damageable* target = AddTarget({0.0f, 1.7f, 8.0f}, 100);
    s.Frames(120);
    EXPECT_FALSE(target->Alive());
    // Two bullets take 68 of the 100 hp and the third finishes it, so three is the minimum; later
    // hits on an exhausted target may still be reported.
    EXPECT_GE(hits, 3); // 34 damage a bullet
    EXPECT_GE(s.player->ShotsFired(), hits);
    // What stops the shooting is the target leaving the crosshair.
    target->gameObject().SetActive(false);
    // Gives the player time to lose the target before the baseline is read, so a last shot in
    // these frames does not count against it.
    s.Frames(2);
    const int shots = s.player->ShotsFired();
    s.Frames(60);
    EXPECT_EQ(s.player->ShotsFired(), shots);
}

} // namespace
} // namespace horde::test

namespace horde::test {
namespace {

TEST_F(PlayerWeaponsTest, AThrowableRidesInTheHandUntilTheThrowEventSendsItAlongTheBody) {
    s.player->Initialize({"Pistol"}, {});
    s.player->Setup();
    VARN::Toolkit::Pooling::ObjectTemplate grenade(
        "Grenade",
        [](engine::Scene& scene, engine::GameObject* parent) {
            auto* go = scene.CreateObject("Grenade", parent);
            go->AddComponent<engine::Rigidbody>();
            go->AddComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 0.05f});
            go->AddComponent<Throwable>();
            return go;
        },
        false);
    Throwable* t = s.player->SpawnThrowable(grenade);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->gameObject().parent(), s.player->socketThrowable);
    t->gameObject().SetActive(false); // the grenade effect hides it until the throw starts
    s.player->ThrowGrenade();
    int frames = 0;
    // The frame limit turns a throw event that never comes into a failed expectation below instead
    // of an endless loop.
    while (!t->thrown() && frames++ < 120) {
        s.Frame();
    }
    EXPECT_TRUE(t->thrown());
    EXPECT_TRUE(t->gameObject().activeSelf());
    EXPECT_EQ(t->gameObject().parent(), nullptr);
    EXPECT_EQ(s.player->currentThrowable(), nullptr);
    // The release comes partway through the throw; these frames let it end, which clears the
    // throwing flag and shows the weapon again.
    s.Frames(60);
    EXPECT_FALSE(s.player->throwing);
    EXPECT_TRUE(s.player->equippedWeapon()->gameObject().activeSelf());
    EXPECT_GT(t->transform().position().z, 2.0f); // along the body's forward (+Z)
}

} // namespace
} // namespace horde::test
