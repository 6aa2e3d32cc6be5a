// Loot acts on the real player: perks through its health and multipliers, boosts on top.
#include "ItemFixtures.h"
#include "game/items/EquipmentManager.h"
#include "game/items/ItemRuntime.h"
#include "game/player/Player.h"
#include "game/player/PlayerItemTarget.h"

#include <gtest/gtest.h>

namespace horde::test {
namespace {

// The perk and the boost both touch damagesMultiplier but in different ways: the perk adds its
// share to the base of 1, and the running boost multiplies what the perk has made of it.
TEST(PlayerLoot, PerksAndBoostsComposeOnThePlayer) {
    engine::Scene scene;
    Player* player = Player::Create(scene, nullptr, "Player");
    auto* eq = player->GetComponent<EquipmentManager>();
    auto* target = player->GetComponent<PlayerItemTarget>();
    ASSERT_NE(eq, nullptr);
    ASSERT_NE(target, nullptr);
    Rarities r;
    // MaxHealth is a flat gain of 25 points, while Damage is a fraction added to the multiplier: 1
    // + 0.5 = 1.5.
    auto vitality = MakePerk("vitality", {{PlayerStat::MaxHealth, 25.0f}, {PlayerStat::Damage, 0.5f}});
    const int maxBefore = player->damageable()->InitHp();
    auto* perk = scene.CreateObject("perk")->AddComponent<ItemRuntime>();
    perk->itemDef = ItemDef(vitality.get(), &r.common, 0);
    eq->AddToEquipment(perk);
    EXPECT_EQ(player->damageable()->InitHp(), maxBefore + 25);
    EXPECT_FLOAT_EQ(player->damagesMultiplier, 1.5f);

    DamagesUpEffectSO up;
    auto rage = MakeActivable("rage", r.common, 0.0f, {Row(up, r.common, 2.0f, 1.0f)});
    auto* kit = scene.CreateObject("kit")->AddComponent<ItemRuntime>();
    kit->itemDef = ItemDef(rage.get(), &r.common, 0);
    eq->AddToEquipment(kit);
    kit->Use(target);
    // The boost doubles the perk's result: 1.5 * 2 = 3. Adding the two instead would not give 3.
    EXPECT_FLOAT_EQ(player->damagesMultiplier, 3.0f);
    // Runs just past the boost's one second, so its end is covered without depending on the exact
    // last frame.
    RunSeconds(scene, 1.1);
    EXPECT_FLOAT_EQ(player->damagesMultiplier, 1.5f) << "the boost ends, the perk stays";
}

} // namespace
} // namespace horde::test
