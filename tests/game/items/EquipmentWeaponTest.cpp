// A weapon item put into the equipment configures the weapon model it carries.
#include "../player/CombatFixture.h"
#include "ItemFixtures.h"
#include "game/items/EquipmentManager.h"
#include "game/items/ItemRuntime.h"
#include "game/player/weapons/Weapon.h"

#include <gtest/gtest.h>

namespace horde::test {
namespace {

WeaponStats StatsRow(const RarityDefinition& r, int damage, float perLevel, int magazine, float distance) {
    WeaponStats s;
    s.rarity = Ref(r);
    s.damage = damage;
    s.damageMultiplier = perLevel;
    s.magazineSize = magazine;
    s.distance = distance;
    s.fireRate = 4.0f;
    s.projectilesPerShoot = 2;
    return s;
}

TEST(EquipmentWeapon, TheWeaponTakesTheRowOfTheItemsRarityAndLevel) {
    CombatScene cs;
    Rarities r;
    auto item = MakeWeapon("shotgun",
                           {StatsRow(r.common, 10, 0.15f, 6, 14.0f), StatsRow(r.epic, 20, 0.15f, 8, 16.0f)});
    auto* eq = cs.scene.CreateObject("Player")->AddComponent<EquipmentManager>();

    WeaponParts parts = cs.MakeWeapon("Shotgun", 6);
    auto* rt = parts.weapon->gameObject().AddComponent<ItemRuntime>();
    rt->itemDef = ItemDef(item.get(), &r.epic, 3);
    eq->AddToEquipment(rt);

    EXPECT_EQ(eq->GetEquippedWeapon(), parts.weapon);
    EXPECT_EQ(parts.weapon->GetDamages(), 29); // trunc(0.15 * 3 * 20 + 20)
    EXPECT_EQ(parts.weapon->projectilesPerShoot, 2);
    EXPECT_FLOAT_EQ(parts.weapon->GetRange(), 16.0f);
    EXPECT_EQ(parts.magazine->ammunitionTotal, 8);
    EXPECT_TRUE(parts.weapon->gameObject().activeSelf());

    // A rarity without a row falls back to the first row, as the item's own rules do.
    WeaponParts other = cs.MakeWeapon("Shotgun2", 6);
    auto* rt2 = other.weapon->gameObject().AddComponent<ItemRuntime>();
    rt2->itemDef = ItemDef(item.get(), &r.legendary, 0);
    eq->AddToEquipment(rt2);
    EXPECT_EQ(other.weapon->GetDamages(), 10);
    EXPECT_EQ(eq->GetEquippedWeapon(), other.weapon);
}

} // namespace
} // namespace horde::test
