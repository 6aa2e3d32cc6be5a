/*
 * Covers which skin is selected, owned, unlocked and paid for, and how those choices reach the
 * save. The controller works on the fixture's save and reports through two callbacks: one records
 * the applied skin's name, the other takes the price from the inventory. Definitions are compared
 * by address, so the controller has to hand back the very entries of the test's list. The last
 * tests check team templates and the clean-up of bad definitions without a controller.
 */
#include "MetaFixture.h"
#include "game/meta/MetaContent.h"
#include "game/meta/skins/PlayerSkinController.h"

namespace horde::test {
namespace {

using engine::LogLevel;

// Both templates are placeholders, as no test built on this helper creates a skin object.
PlayerSkinDef Skin(std::string name, int64_t cost, bool unlocked) {
    PlayerSkinDef d(std::move(name), "", {"T_blue", "T_red"});
    d.purchaseCost = cost;
    d.unlocked = unlocked;
    return d;
}

class SkinsTest : public MetaFixture {
protected:
    SkinsTest() {
        // The four entries cover the combinations of price and lock: free and open, paid and open,
        // free but locked, paid and locked. Tests address them by index, so the order matters.
        meta.playerSkins = {Skin("Soldier", 0, true), Skin("Nurse", 500, true), Skin("Ghost", 0, false),
                            Skin("Ninja", 900, false)};
        skins = std::make_unique<PlayerSkinController>(
            save->handle<SavedDataController>(), meta,
            [this](const PlayerSkinDef& d) { applied.push_back(d.name); },
            [this](const SavedDataTU& cost) { return Saved().inventory.PayCost(cost); });
    }
    const PlayerSkinDef& Def(size_t i) { return meta.playerSkins[i]; }

    MetaDef meta;
    std::vector<std::string> applied;
    std::unique_ptr<PlayerSkinController> skins;
};

TEST_F(SkinsTest, FreshSaveSelectsOwnsAndSavesTheFirstSkin) {
    // Merely asking for the current skin of a fresh save selects the first one, applies it and
    // writes it to disk.
    const PlayerSkinDef* current = skins->GetCurrent();
    ASSERT_NE(current, &Def(1));
    EXPECT_EQ(current, &Def(0));
    EXPECT_EQ(applied, std::vector<std::string>{"Soldier"});
    const SavedData disk = OnDisk();
    EXPECT_EQ(disk.playerSkins.currentId, "Soldier");
    ASSERT_EQ(disk.playerSkins.customizablesList.size(), 1u);
    EXPECT_TRUE(disk.playerSkins.customizablesList[0].unlocked);
}

TEST_F(SkinsTest, OwnershipOfFreeLockedAndPaidSkins) {
    EXPECT_TRUE(skins->IsOwned(Def(0)));  // free and unlocked: owned without a flag
    EXPECT_FALSE(skins->IsOwned(Def(2))); // free but locked
    EXPECT_FALSE(skins->CanPurchase(Def(2)));
    int unlocks = 0;
    engine::Subscription s = skins->onForceUnlock.Subscribe([&](const PlayerSkinDef&) { ++unlocks; });
    // A forced unlock lifts the lock only. Ghost still has to be purchased before it is owned,
    // even at a price of 0.
    skins->ForceUnlock(Def(2));
    EXPECT_EQ(unlocks, 1);
    EXPECT_TRUE(skins->IsUnlocked(Def(2)));
    EXPECT_TRUE(skins->Purchase(Def(2))); // 0 coins
    EXPECT_TRUE(skins->IsOwned("Ghost"));
    EXPECT_FALSE(skins->IsOwned("NoSuchSkin"));
    // Ghost's entry is the latest one added, hence the last in the saved list.
    EXPECT_TRUE(OnDisk().playerSkins.customizablesList.back().forceUnlock);
}

TEST_F(SkinsTest, BuyingNeedsTheCoins) {
    // Nurse costs 500, so 400 coins must be refused and left untouched.
    SetCoins(400);
    EXPECT_FALSE(skins->Purchase(Def(1)));
    EXPECT_EQ(Coins(), 400);
    SetCoins(650);
    std::vector<std::string> bought;
    engine::Subscription s =
        skins->onPurchased.Subscribe([&](const PlayerSkinDef& d) { bought.push_back(d.name); });
    EXPECT_TRUE(skins->Purchase(Def(1)));
    // 650 - 500 = 150.
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(bought, std::vector<std::string>{"Nurse"});
    EXPECT_TRUE(skins->IsOwned(Def(1)));
    skins->SetCurrentValue(Def(1));
    EXPECT_EQ(OnDisk().playerSkins.currentId, "Nurse");
    auto owned = skins->GetOwnedList();
    // Soldier is listed without having been bought, and the result follows the order of the
    // definitions.
    EXPECT_EQ(owned, (std::vector<const PlayerSkinDef*>{&Def(0), &Def(1)}));
    // A refused payment buys nothing.
    SetCoins(10000);
    // A second controller on the same save whose payment callback refuses. Ninja is unlocked and
    // there are coins enough, so only the callback's answer can stop the purchase.
    PlayerSkinController refusing(save->handle<SavedDataController>(), meta, nullptr,
                                  [](const SavedDataTU&) { return false; });
    refusing.ForceUnlock(Def(3));
    EXPECT_FALSE(refusing.Purchase(Def(3)));
    EXPECT_FALSE(refusing.IsOwned(Def(3)));
}

TEST_F(SkinsTest, ForcedSkinOverridesWithoutBecomingTheSelection) {
    // Makes the first selection before the subscription, so that it is not counted among the
    // changes.
    skins->GetCurrent();
    int changes = 0;
    engine::Subscription s = skins->onChanged.Subscribe([&] { ++changes; });
    skins->SetForcedValue(&Def(3));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(skins->GetCurrent(), &Def(3));
    skins->ApplyCurrent();
    EXPECT_EQ(applied.back(), "Ninja");
    // The forced skin is returned and applied but never written as the selection, which is why
    // clearing it brings Soldier back.
    EXPECT_EQ(Saved().playerSkins.currentId, "Soldier");
    skins->SetForcedValue(nullptr);
    skins->ApplyCurrent();
    EXPECT_EQ(applied.back(), "Soldier");
}

TEST_F(SkinsTest, ASavedSkinThatNoLongerExistsFallsBackAndKeepsTheEntries) {
    // Imitates a save whose selected skin is no longer among the definitions.
    Saved().playerSkins.currentId = "Retired";
    Saved().playerSkins.customizablesList.push_back(PlayerSkinData{{"Retired", false, true}, ""});
    EXPECT_EQ(skins->GetCurrent(), &Def(0));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Saved selection \"Retired\" matches no item"), 1);
    const SavedData disk = OnDisk();
    EXPECT_EQ(disk.playerSkins.currentId, "Soldier");
    // Soldier's entry is added behind the unknown one, which stays in the save instead of being
    // dropped.
    ASSERT_EQ(disk.playerSkins.customizablesList.size(), 2u);
    EXPECT_EQ(disk.playerSkins.customizablesList[0].id, "Retired");
}

TEST_F(SkinsTest, ADataResetIsFollowed) {
    SetCoins(1000);
    skins->Purchase(Def(1));
    skins->SetCurrentValue(Def(1));
    save->ResetData();
    // Ownership is read from the save as it now is; nothing remembered from before the reset may
    // survive in the controller.
    EXPECT_FALSE(skins->IsOwned(Def(1)));
    EXPECT_EQ(skins->GetCurrent(), &Def(0));
}

TEST(PlayerSkinDefTest, TeamTemplatesFallBackToTheFirstOrNone) {
    engine::LogCapture log;
    const PlayerSkinDef two("Biker", "", {"B_blue", "B_red"});
    // The team number is an index into the templates. With two of them, 3 and -1 are both out of
    // range and give the first.
    EXPECT_EQ(*two.GetSkinForTeam(1), "B_red");
    EXPECT_EQ(*two.GetSkinForTeam(3), "B_blue");
    EXPECT_EQ(*two.GetSkinForTeam(-1), "B_blue");
    const PlayerSkinDef none("Empty", "", {});
    // With no templates there is no first one to fall back to, so the result is null and an error
    // names the skin.
    EXPECT_EQ(none.GetSkinForTeam(0), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Empty"), 1);
    EXPECT_EQ(PlayerSkinDef("Big_Boss", "", {}).LocalizationKey(), "skin_big_boss");
}

TEST(PlayerSkinContentTest, NegativeCostsAreWarnedAndFree) {
    engine::LogCapture log;
    MetaDef def;
    def.playerSkins = {Skin("Odd", -5, true), Skin("", 10, true)};
    // Two problems are counted: the negative price, which becomes 0, and the empty name.
    EXPECT_EQ(SanitizeMetaDef(def, "meta.json"), 2);
    EXPECT_EQ(def.playerSkins[0].purchaseCost, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "skin Odd has a negative cost"), 1);
}

} // namespace
} // namespace horde::test
