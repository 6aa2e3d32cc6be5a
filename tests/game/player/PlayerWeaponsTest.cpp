#include "PlayerTestScene.h"
#include "game/player/DefaultWeapons.h"
#include "game/player/StarterEquipment.h"
#include "game/toolkit/pooling/PoolsManager.h"

namespace horde::test {
namespace {

// The player with its own equipment and the built-in weapons, against a target with health.
class PlayerWeaponsTest : public ::testing::Test {
protected:
    void SetUp() override {
        s.scene.CreateObject("Pools")->AddComponent<VARN::Toolkit::Pooling::PoolsManager>();
        s.scene.CreateObject("Weapons")->AddComponent<DefaultWeapons>();
        equipment = s.player->GetComponent<StarterEquipment>();
        ASSERT_NE(equipment, nullptr);
        s.player->SetEquipment(equipment);
    }
    VARN::Damageable::Damageable* AddTarget(glm::vec3 at, int hp) {
        engine::GameObject* enemy = s.AddEnemy(at);
        enemy->SetLayer(kZombieHitZoneLayer);
        return enemy->AddComponent<VARN::Damageable::Damageable>(hp);
    }
    PlayerScene s{false};
    StarterEquipment* equipment = nullptr;
};

TEST_F(PlayerWeaponsTest, TheRunsWeaponItemsBecomeWeaponsAndTheNewestIsInHand) {
    engine::LogCapture log;
    s.player->Initialize({"Pistol", "Laser", "Shotgun"}, {"Grenade"});
    s.player->Setup();
    EXPECT_EQ(equipment->weaponCount(), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Laser"), 1);
    Weapon* inHand = s.player->equippedWeapon();
    ASSERT_NE(inHand, nullptr);
    EXPECT_EQ(inHand->gameObject().name(), "Shotgun");
    EXPECT_EQ(inHand->projectilesPerShoot, 8);
    EXPECT_TRUE(inHand->gameObject().activeSelf());
    EXPECT_FALSE(equipment->weapon(0)->gameObject().activeSelf());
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
    EXPECT_GE(hits, 3); // 34 damage a bullet
    EXPECT_GE(s.player->ShotsFired(), hits);
    // What stops the shooting is the target leaving the crosshair.
    target->gameObject().SetActive(false);
    s.Frames(2);
    const int shots = s.player->ShotsFired();
    s.Frames(60);
    EXPECT_EQ(s.player->ShotsFired(), shots);
}

} // namespace
} // namespace horde::test
