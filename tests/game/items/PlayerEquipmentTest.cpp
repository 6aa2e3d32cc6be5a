// The shipped equipment on the real player of a warmed-up level: the starting items, a weapon
// taken as loot going into the hands and firing with its own statistics, the slot limits, and
// the activable key.
#include "engine/input/InputCollector.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "game/core/ContentLoader.h"
#include "game/core/CoreController.h"
#include "game/core/GameScene.h"
#include "game/core/TeamHandler.h"
#include "game/health/Damageable.h"
#include "game/items/EquipmentManager.h"
#include "game/items/ItemRuntime.h"
#include "game/items/LootObject.h"
#include "game/items/LootSpawner.h"
#include "game/player/DefaultWeapons.h"
#include "game/player/Player.h"
#include "game/player/PlayerServices.h"
#include "game/player/weapons/Weapon.h"

#include <gtest/gtest.h>

namespace horde::test {
namespace {

class PlayerEquipmentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::data::LoadErrors errors;
        content_ = LoadGameContent(HORDE_CONTENT_DIR, errors).release();
        for (const auto& e : errors) {
            ADD_FAILURE() << e.ToString();
        }
    }
    static void TearDownTestSuite() {
        delete content_;
        content_ = nullptr;
    }

    void SetUp() override {
        game = BuildGameScene(scene, *content_, 7);
        engine::data::LoadErrors errors;
        ASSERT_TRUE(AddPlayerServices(scene, game.root, *game.core, HORDE_CONTENT_DIR, errors));
        input.SetScreenSize(1080, 1920);
        game.core->Warmup(0);
        player = game.core->CurrentPlayer();
        ASSERT_NE(player, nullptr);
        eq = player->GetComponent<EquipmentManager>();
        ASSERT_NE(eq, nullptr);
    }
    void TearDown() override { scene.Clear(); }

    const ItemData* Item(const char* id) const { return content_->items->FindItem(id); }
    const RarityDefinition* Rarity(const char* id) const { return content_->items->FindRarity(id); }

    // What the wave-loot screen does with an offer: the pickup's live item into the equipment.
    void Take(const ItemData* data, const RarityDefinition* rarity, int level) {
        auto* spawner = scene.CreateObject("Spawner", game.root)->AddComponent<LootSpawner>();
        LootObject* pickup = spawner->SpawnPickup(player->transform().position(), data, rarity, level);
        ASSERT_NE(pickup, nullptr);
        eq->AddToEquipment(pickup->Loot());
    }

    // A team-1 hit zone with plenty of health, `metres` ahead of the crosshair camera.
    VARN::Damageable::Damageable* TargetAhead(float metres) {
        const engine::Transform* cam = player->WeaponCamera();
        engine::GameObject* go = scene.CreateObject("Target", game.root);
        go->SetLayer(kZombieHitZoneLayer);
        go->AddComponent<TeamHandler>(1);
        go->transform().SetPosition(cam->position() + cam->forward() * metres);
        go->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {1.0f, 1.0f, 1.0f}});
        return go->AddComponent<VARN::Damageable::Damageable>(1000000);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::input::InputSystem::Of(scene).SetFrame(input.BuildFrame());
            scene.Frame(1.0 / 60.0);
        }
    }

    inline static GameContent* content_ = nullptr;
    engine::LogCapture log; // the authored weapons' missing animators and sounds are expected
    engine::Scene scene;
    GameScene game;
    engine::input::InputCollector input;
    Player* player = nullptr;
    EquipmentManager* eq = nullptr;
};

TEST_F(PlayerEquipmentTest, SetUpGivesTheAuthoredStartingWeaponInHandAndTheStartingActivable) {
    ASSERT_EQ(eq->weapons.size(), 1u);
    EXPECT_EQ(eq->weapons[0].Get()->itemDef.Data(), Item("pistol"));
    Weapon* inHand = player->equippedWeapon();
    ASSERT_NE(inHand, nullptr);
    EXPECT_EQ(inHand, eq->GetEquippedWeapon());
    EXPECT_EQ(inHand->gameObject().parent(), player->GetWeaponBone());
    EXPECT_TRUE(inHand->gameObject().activeInHierarchy()) << "the model is shown";
    EXPECT_EQ(inHand->GetDamages(), 31);        // the pistol's common row
    EXPECT_EQ(inHand->GetRateOfFire(), 180.0f); // 3 shots a second
    EXPECT_EQ(inHand->GetAmmunitionCurrent(), 12);
    // Mounting writes the poses the first-person pass reads: the grip in the hand's frame and the
    // aim offset from the camera point (the rig puts neither at the origin).
    EXPECT_GT(glm::length(inHand->GetRightHandPose().position), 1e-3f);
    EXPECT_GT(glm::length(inHand->GetAdsPose().position), 1e-3f);
    ASSERT_EQ(eq->activables.size(), 1u);
    EXPECT_EQ(eq->activables[0].Get()->itemDef.Data(), Item("grenade"));
    EXPECT_TRUE(eq->perks.empty());
}

TEST_F(PlayerEquipmentTest, AWeaponTakenAsLootReplacesTheOneInHandAndFiresWithItsOwnStatistics) {
    auto pistolObject = eq->weapons[0].Get()->gameObject().handle();
    Take(Item("rifle"), Rarity("rarity_rare"), 2);

    ASSERT_EQ(eq->weapons.size(), 1u) << "one weapon slot";
    EXPECT_TRUE(pistolObject.Get() == nullptr || pistolObject.Get()->destroyed()) << "the pistol is gone";
    Weapon* rifle = player->equippedWeapon();
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(rifle, eq->GetEquippedWeapon());
    EXPECT_EQ(rifle->gameObject().parent(), player->GetWeaponBone());
    EXPECT_TRUE(rifle->gameObject().activeInHierarchy());
    EXPECT_EQ(rifle->GetDamages(), 34); // trunc(28 * (1 + 0.12 * 2)), the rare row at level 2
    EXPECT_EQ(rifle->GetRateOfFire(), 600.0f);
    EXPECT_EQ(rifle->GetAmmunitionCurrent(), 30);

    VARN::Damageable::Damageable* target = TargetAhead(6.0f);
    const int shotsBefore = player->ShotsFired();
    Frames(60); // one second of game time
    const int shots = player->ShotsFired() - shotsBefore;
    EXPECT_GE(shots, 9) << "the rifle's ten shots a second, not the pistol's three";
    EXPECT_LE(shots, 11);
    ASSERT_GT(player->BulletHits(), 0);
    EXPECT_EQ(target->InitHp() - target->CurrentHp(), 34 * player->BulletHits())
        << "the rifle's damage per bullet";
}

// A wave often ends on the magazine's last shot: the weapon taken from its chest arrives while the
// old one reloads, and must fire all the same.
TEST_F(PlayerEquipmentTest, AWeaponTakenDuringAReloadFires) {
    TargetAhead(6.0f);
    for (int i = 0; i < 60 * 10 && !player->reloading; ++i) {
        Frames(1);
    }
    ASSERT_TRUE(player->reloading) << "the pistol emptied its magazine";
    Take(Item("rifle"), Rarity("rarity_rare"), 2);
    const int shotsBefore = player->ShotsFired();
    Frames(60);
    EXPECT_FALSE(player->reloading);
    EXPECT_GE(player->ShotsFired() - shotsBefore, 9) << "the rifle fires at once";
}

TEST_F(PlayerEquipmentTest, FullCategoriesReplaceSlotZeroOnThePlayer) {
    Take(Item("medkit"), Rarity("rarity_common"), 0);
    ASSERT_EQ(eq->activables.size(), 1u);
    EXPECT_EQ(eq->activables[0].Get()->itemDef.Data(), Item("medkit"));

    const char* perks[] = {"perk_vitality", "perk_hollow_points", "perk_quick_trigger", "perk_focus"};
    for (const char* id : perks) {
        Take(Item(id), Rarity("rarity_common"), 0);
    }
    ASSERT_EQ(eq->perks.size(), 3u);
    EXPECT_EQ(eq->perks[0].Get()->itemDef.Data(), Item("perk_focus")) << "the fourth took slot 0";
    EXPECT_EQ(eq->perks[2].Get()->itemDef.Data(), Item("perk_quick_trigger"));

    Take(Item("shotgun"), Rarity("rarity_common"), 0);
    ASSERT_EQ(eq->weapons.size(), 1u);
    ASSERT_NE(player->equippedWeapon(), nullptr);
    EXPECT_EQ(player->equippedWeapon()->projectilesPerShoot, 8);
    EXPECT_EQ(eq->activables.size(), 1u);
    EXPECT_EQ(eq->perks.size(), 3u);
}

TEST_F(PlayerEquipmentTest, TheActivableKeyUsesTheActivableOnceUntilItsCooldownEnds) {
    Take(Item("medkit"), Rarity("rarity_common"), 0);
    VARN::Damageable::Damageable* health = player->damageable();
    health->SetCurrentHp(health->InitHp() - 50);
    auto press = [this] {
        input.KeyDown(engine::input::Key::Q);
        Frames(1);
        input.KeyUp(engine::input::Key::Q);
        Frames(1);
    };
    press();
    EXPECT_EQ(health->CurrentHp(), health->InitHp() - 15) << "the medkit heals 35";
    press();
    EXPECT_EQ(health->CurrentHp(), health->InitHp() - 15) << "cooling down";
    EXPECT_FALSE(player->UseActivable());
}

} // namespace
} // namespace horde::test
