/*
 * Puts items into an EquipmentManager and checks which slot they take, which weapon ends up in
 * hand and what perks do to the player. Items are built in two steps, static data from the
 * ItemFixtures helpers and then an ItemRuntime on a scene object, and pass through AddToEquipment
 * or, for starting items, Initialize. A full category gives up its slot 0, and the item that
 * leaves is destroyed along with any perk effect it had. The data objects belong to the tests, so
 * they have to stay alive while an item refers to them.
 */
#include "game/items/EquipmentManager.h"

#include "ItemFixtures.h"
#include "engine/log/Log.h"
#include "game/items/IItemDataReceiver.h"
#include "game/items/ItemRuntime.h"

#include <gtest/gtest.h>

namespace horde {
namespace {

// Records the item it was configured from, as the weapon does.
class Receiver : public engine::Component, public IItemDataReceiver {
public:
    ItemDef received;
    int calls = 0;
    // Keeps a copy of the definition and counts the calls, so a test can tell a single
    // configuration from a repeated one.
    void InitFromItemData(const ItemDef& def) override {
        received = def;
        ++calls;
    }
};

class EquipmentTest : public ::testing::Test {
protected:
    engine::Scene scene;
    test::Rarities r;
    // The initializers run in declaration order: the player needs the scene, and the manager and
    // the socket need the player.
    test::FakePlayer* player = test::MakePlayer(scene, 100);
    EquipmentManager* eq = player->gameObject().AddComponent<EquipmentManager>();
    engine::GameObject* socket = scene.CreateObject("WeaponSocket", &player->gameObject());
    std::unique_ptr<WeaponData> pistol = test::MakeWeapon("pistol", {WeaponStats{}});
    std::unique_ptr<WeaponData> rifle = test::MakeWeapon("rifle", {WeaponStats{}});
    std::unique_ptr<WeaponData> shotgun = test::MakeWeapon("shotgun", {WeaponStats{}});
    HealEffectSO heal;
    std::unique_ptr<ActivableData> medkit = test::MakeActivable("medkit", r.common, 20.0f, {});
    std::unique_ptr<ActivableData> grenade = test::MakeActivable("grenade", r.common, 10.0f, {});
    engine::LogCapture log;

    // Weapons are parented to this socket, so it is set before a test adds its first one.
    void SetUp() override { eq->weaponSocket = socket->handle(); }

    // Makes an item that is not yet in the equipment. Null data is allowed and gives an item with
    // an empty definition, which the bad-addition test needs.
    ItemRuntime* Item(const ItemData* data, int level = 0) {
        engine::GameObject* go = scene.CreateObject(data ? data->id : "nothing");
        auto* rt = go->AddComponent<ItemRuntime>();
        rt->itemDef = ItemDef(data, &r.common, level);
        return rt;
    }
    ItemRuntime* Add(const ItemData* data, int level = 0) {
        ItemRuntime* rt = Item(data, level);
        eq->AddToEquipment(rt);
        return rt;
    }
    // Takes a handle because a raw pointer could dangle once the item is destroyed. The flag is
    // tested too, since an object can be marked destroyed while its handle still resolves.
    static bool Alive(const engine::Handle<engine::GameObject>& h) {
        engine::GameObject* go = h.Get();
        return go != nullptr && !go->destroyed();
    }
};

TEST_F(EquipmentTest, DefaultLimitsReplaceSlotZero) {
    ItemRuntime* first = Add(pistol.get());
    auto firstObject = first->gameObject().handle();
    EXPECT_EQ(eq->GetEquipped(), first);
    EXPECT_EQ(first->gameObject().parent(), socket);

    ItemRuntime* second = Add(rifle.get());
    EXPECT_FALSE(Alive(firstObject)) << "one weapon slot: the first is destroyed";
    EXPECT_EQ(eq->GetEquipped(), second);
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_EQ(eq->weapons.size(), 1u);

    Add(medkit.get());
    ItemRuntime* kit2 = Add(grenade.get());
    ASSERT_EQ(eq->activables.size(), 1u);
    EXPECT_EQ(eq->activables[0].Get(), kit2);
    // An activable hangs directly under the player, whereas a weapon goes under the socket.
    EXPECT_EQ(kit2->gameObject().parent(), &player->gameObject());

    // Owns the perk data until the test ends, because the equipped items keep referring to it
    // after the loop.
    std::vector<std::unique_ptr<PerkData>> perkData;
    std::vector<ItemRuntime*> perks;
    for (int i = 0; i < 5; ++i) {
        perkData.push_back(test::MakePerk("perk" + std::to_string(i), {}));
        perks.push_back(Add(perkData.back().get()));
    }
    ASSERT_EQ(eq->perks.size(), 3u);
    // The fourth replaced the first in slot 0, the fifth replaced the fourth there.
    EXPECT_EQ(eq->perks[0].Get(), perks[4]);
    EXPECT_EQ(eq->perks[1].Get(), perks[1]);
    EXPECT_EQ(eq->perks[2].Get(), perks[2]);
}

TEST_F(EquipmentTest, TwoWeaponSlotsThirdWeaponTakesSlotZeroAndGoesInHand) {
    eq->config.weaponSlots = 2;
    ItemRuntime* a = Add(pistol.get());
    ItemRuntime* b = Add(rifle.get());
    EXPECT_EQ(eq->GetEquipped(), b);
    EXPECT_FALSE(a->gameObject().activeSelf()) << "only the weapon in hand is active";
    // Taken before the third weapon arrives, since that addition destroys this object.
    auto aObject = a->gameObject().handle();
    ItemRuntime* c = Add(shotgun.get());
    EXPECT_FALSE(Alive(aObject));
    EXPECT_EQ(eq->weapons[0].Get(), c);
    // The second weapon keeps slot 1 although it was in hand; slot 0 is replaced whichever weapon
    // is equipped.
    EXPECT_EQ(eq->weapons[1].Get(), b);
    EXPECT_EQ(eq->GetEquipped(), c);
    EXPECT_EQ(eq->equippedIndex, 0);
    EXPECT_FALSE(b->gameObject().activeSelf());
}

TEST_F(EquipmentTest, WeaponIndicesWrapAndReEquipOnlyWhenAsked) {
    eq->config.weaponSlots = 3;
    Add(pistol.get());
    Add(rifle.get());
    Add(shotgun.get());
    EXPECT_EQ(eq->equippedIndex, 2);
    // With three weapons, the index after 2 wraps to 0, and the one before 0 wraps to 2 below.
    EXPECT_EQ(eq->GetNextIndex(), 0);
    eq->EquipWeapon(0, false);
    EXPECT_EQ(eq->GetLastIndex(), 2);

    int equips = 0;
    auto sub = eq->onWeaponEquipped.Subscribe([&](ItemRuntime&, bool) { ++equips; });
    eq->EquipWeapon(0, false);
    EXPECT_EQ(equips, 0) << "the weapon already in hand";
    eq->EquipWeapon(0, true);
    EXPECT_EQ(equips, 1) << "asked again as new: re-equipped";
    // Indices outside 0 to 2 are refused even when asked as new, and the weapon in hand stays at
    // index 0.
    EXPECT_EQ(eq->EquipWeapon(7, false), eq->GetEquippedWeapon());
    EXPECT_EQ(eq->EquipWeapon(-1, true), eq->GetEquippedWeapon());
    EXPECT_EQ(eq->equippedIndex, 0);
}

TEST_F(EquipmentTest, ReceiversGetTheItemAndListenersHearEveryAddition) {
    ItemRuntime* rt = Item(rifle.get(), 2);
    // The receiver sits on a child of the item, as a model would, so the manager has to search
    // below the item's own object.
    auto* receiver = scene.CreateObject("Model", &rt->gameObject())->AddComponent<Receiver>();
    int changes = 0;
    auto sub = eq->onEquipmentChanged.Subscribe([&] { ++changes; });
    eq->AddToEquipment(rt);
    EXPECT_EQ(receiver->calls, 1);
    EXPECT_EQ(receiver->received.Data(), rifle.get());
    EXPECT_EQ(receiver->received.level, 2);
    Add(medkit.get());
    // One notification for the weapon and one for the activable, so the signal is not limited to
    // weapons.
    EXPECT_EQ(changes, 2);
    auto defs = eq->GetItemDefs(ItemCategory::Weapon);
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0].level, 2);
}

TEST_F(EquipmentTest, BadAdditionsChangeNothing) {
    int changes = 0;
    auto sub = eq->onEquipmentChanged.Subscribe([&] { ++changes; });
    eq->AddToEquipment(nullptr);
    Add(nullptr);
    ItemRuntime* rt = Add(pistol.get());
    eq->AddToEquipment(rt); // held already
    // Only the first addition of the pistol is announced.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(eq->weapons.size(), 1u);
    // One warning each for the null pointer, the item without data and the item that is already
    // held.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);

    eq->config.activableSlots = 0; // a zero limit still holds one item instead of failing
    Add(medkit.get());
    Add(grenade.get());
    EXPECT_EQ(eq->activables.size(), 1u);
}

TEST_F(EquipmentTest, StartingItemsOfTheRightKindAreCreated) {
    std::unique_ptr<PerkData> vitality = test::MakePerk("vitality", {{PlayerStat::MaxHealth, 10.0f}});
    // The medkit is of the wrong kind for this list and the last entry is empty, so only the
    // pistol may be created. The rifle among the activables is dropped in the same way.
    eq->startingWeapons = {ItemDef(pistol.get(), &r.common, 0), ItemDef(medkit.get(), &r.common, 0),
                           ItemDef()};
    eq->startingActivablesIds = {ItemDef(medkit.get(), &r.rare, 1), ItemDef(rifle.get(), &r.common, 0)};
    eq->startingPerksIds = {ItemDef(vitality.get(), &r.common, 0)};
    eq->Initialize({}, {});
    ASSERT_EQ(eq->weapons.size(), 1u);
    EXPECT_EQ(eq->weapons[0].Get()->itemDef.Data(), pistol.get());
    EXPECT_EQ(eq->weapons[0].Get()->gameObject().parent(), socket);
    ASSERT_EQ(eq->activables.size(), 1u);
    EXPECT_EQ(eq->activables[0].Get()->gameObject().name(), "medkit");
    // Level 1 differs from the default of the helpers, so it shows that the whole starting
    // definition is carried over and not just its data.
    EXPECT_EQ(eq->activables[0].Get()->itemDef.level, 1);
    ASSERT_EQ(eq->perks.size(), 1u);
    EXPECT_EQ(player->HealthComponent()->InitHp(), 110) << "a starting perk takes effect";
}

TEST_F(EquipmentTest, PerkModifiersAreAppliedAndRemovedExactly) {
    struct Case {
        PlayerStat stat;
        float value;
        int maxHealth;
        // The first two are player factors with 1.0 as neutral; the last is in seconds, for a
        // medkit whose base is 20. A reduction of 0.25 gives 20 * 0.75 = 15, and 3.0, held at 0.9,
        // gives 20 * 0.1 = 2.
        float damage, fireRate, cooldown;
    };
    const Case cases[] = {
        {PlayerStat::MaxHealth, 25.0f, 125, 1.0f, 1.0f, 20.0f},
        {PlayerStat::Damage, 0.2f, 100, 1.2f, 1.0f, 20.0f},
        {PlayerStat::FireRate, 0.5f, 100, 1.0f, 1.5f, 20.0f},
        {PlayerStat::CooldownReduction, 0.25f, 100, 1.0f, 1.0f, 15.0f},
        {PlayerStat::CooldownReduction, 3.0f, 100, 1.0f, 1.0f, 2.0f}, // clamped to 0.9
    };
    for (const Case& c : cases) {
        engine::Scene s;
        test::FakePlayer* p = test::MakePlayer(s, 100);
        auto* e = p->gameObject().AddComponent<EquipmentManager>();
        // A single slot makes the second perk push out the first, which is how the removal is
        // triggered.
        e->config.perkSlots = 1;
        auto perk = test::MakePerk("perk", {{c.stat, c.value}});
        auto plain = test::MakePerk("plain", {});
        auto* kit = s.CreateObject("kit")->AddComponent<ItemRuntime>();
        kit->itemDef = ItemDef(medkit.get(), &r.common, 0);
        // The kit is held before the perk arrives, so its cooldown has to change on an item
        // already equipped.
        e->AddToEquipment(kit);
        // Leaves the player at 50 of 100, so that healing is visible and not hidden by the
        // maximum.
        p->HealthComponent()->TakeDamages(50);

        auto* rt = s.CreateObject("perk")->AddComponent<ItemRuntime>();
        rt->itemDef = ItemDef(perk.get(), &r.common, 0);
        e->AddToEquipment(rt);
        EXPECT_EQ(p->HealthComponent()->InitHp(), c.maxHealth);
        // With 25 more maximum health the player goes from 50 of 100 to 75 of 125; the other perks
        // leave 50.
        EXPECT_EQ(p->HealthComponent()->CurrentHp(), 50 + (c.maxHealth - 100)) << "heals by what it adds";
        EXPECT_FLOAT_EQ(p->perkDamage, c.damage);
        EXPECT_FLOAT_EQ(p->perkFireRate, c.fireRate);
        EXPECT_FLOAT_EQ(kit->Cooldown(), c.cooldown);

        // Replacing the perk (one slot) removes exactly what it added.
        auto* other = s.CreateObject("plain")->AddComponent<ItemRuntime>();
        other->itemDef = ItemDef(plain.get(), &r.common, 0);
        e->AddToEquipment(other);
        EXPECT_EQ(p->HealthComponent()->InitHp(), 100);
        // Only an upper bound is checked: health must not stay above the lowered maximum.
        EXPECT_LE(p->HealthComponent()->CurrentHp(), 100);
        EXPECT_FLOAT_EQ(p->perkDamage, 1.0f);
        EXPECT_FLOAT_EQ(p->perkFireRate, 1.0f);
        EXPECT_FLOAT_EQ(kit->Cooldown(), 20.0f);
    }
}

TEST_F(EquipmentTest, PerksStackMultiplicativelyAndComposeWithTimedBoosts) {
    auto a = test::MakePerk("a", {{PlayerStat::Damage, 0.2f}, {PlayerStat::CooldownReduction, 0.5f}});
    auto b = test::MakePerk("b", {{PlayerStat::Damage, 0.5f}, {PlayerStat::CooldownReduction, 0.5f}});
    Add(a.get());
    Add(b.get());
    EXPECT_FLOAT_EQ(player->perkDamage, 1.2f * 1.5f);
    // Two reductions of one half multiply to 0.5 * 0.5 = 0.25; added together they would leave no
    // cooldown at all.
    EXPECT_FLOAT_EQ(eq->AppliedPerks().cooldownFactor, 0.25f);

    DamagesUpEffectSO damagesUp;
    auto rage = test::MakeActivable("rage", r.common, 0.0f, {test::Row(damagesUp, r.common, 2.0f, 1.0f)});
    ItemRuntime* kit = Add(rage.get());
    kit->Use(player);
    // The perks give 1.2 * 1.5 = 1.8 and the boost doubles it to 3.6, so the two kinds of factor
    // are held apart and multiplied.
    EXPECT_FLOAT_EQ(player->EffectiveDamage(), 1.8f * 2.0f);
    // Just past the boost's one second.
    test::RunSeconds(scene, 1.1);
    EXPECT_FLOAT_EQ(player->EffectiveDamage(), 1.8f) << "the boost ends, the perks stay";
}

} // namespace
} // namespace horde
