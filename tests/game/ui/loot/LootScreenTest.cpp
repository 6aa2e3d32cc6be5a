// The loot choice between waves and the equipment display, on the shipped interface.
#include "../UiFixture.h"
#include "engine/ui/UiSystem.h"
#include "game/core/TimeManager.h"
#include "game/items/EquipmentManager.h"
#include "game/items/ItemCatalog.h"
#include "game/items/ItemCatalogProvider.h"
#include "game/items/ItemRuntime.h"
#include "game/items/LootObject.h"
#include "game/player/Player.h"
#include "game/ui/hud/UICoreGame.h"
#include "game/ui/loot/UIEquipmentDisplay.h"
#include "game/ui/loot/UIWaveLootChoices.h"

namespace horde {
namespace {

class LootScreen : public testing::UiFixture {
protected:
    bool WithPlayerServices() const override { return true; }
    void SetUp() override {
        UiFixture::SetUp();
        ui_ = scene.GetSystem<engine::ui::UiSystem>();
        ui_->SetScreenSize({720.0f, 1280.0f});
    }
    UICoreGame& hud() { return *root().coreGame.get(); }
    UIWaveLootChoices& loot() { return *hud().wavesLoot.get(); }
    UIEquipmentDisplay& equipment() { return *hud().equipmentDisplay.get(); }
    EquipmentManager& held() { return *core().CurrentPlayer()->GetComponent<EquipmentManager>(); }
    // Taps the centre of `b` through the interface; true when the interface took the touch.
    bool Tap(engine::ui::Button& b) {
        ui_->Layout();
        const glm::vec2 at = b.GetComponent<engine::ui::RectTransform>()->ScreenBounds().center();
        const bool took = ui_->PointerDown(7, at);
        ui_->PointerUp(7, at);
        return took;
    }
    void EndWave() {
        ASSERT_TRUE(RunUntil([&] { return KillAllAnd([&] { return loot().IsOpen(); }); }))
            << "the first wave ends with its chests";
        Frames(1); // laid out and drawn once
    }
    // Builds a live item of the catalogue and adds it to the player's equipment.
    ItemRuntime& Equip(const std::string& item, const std::string& rarity = "rarity_common", int level = 0) {
        const ItemCatalog* items = ItemCatalogProvider::Catalog();
        EXPECT_NE(items, nullptr);
        auto* rt = scene.CreateObject(item)->AddComponent<ItemRuntime>();
        rt->itemDef = ItemDef(items->FindItem(item), items->FindRarity(rarity), level);
        EXPECT_NE(rt->itemDef.Data(), nullptr) << item;
        held().AddToEquipment(rt);
        return *rt;
    }
    engine::ui::UiSystem* ui_ = nullptr;
};

TEST_F(LootScreen, OffersTheChestsAndTakesOneOfferOnceEvenOnADoubleTap) {
    EXPECT_FALSE(loot().gameObject().activeSelf()) << "hidden during a wave";
    const int wave = core().waveIdx;
    EndWave();
    EXPECT_LT(scene.clock().timeScale(), 1.0f) << "the choice is made in bullet time";
    ASSERT_GE(loot().currentLootsChoice.size(), 2u);
    UIWaveLoot& first = *loot().currentLootsChoice[0].Get();
    UIWaveLoot& second = *loot().currentLootsChoice[1].Get();
    // The card shows the pickup's item, compared with the player's equipment.
    const ItemDef offered = first.Loot()->GetItemDef();
    ASSERT_NE(offered.Data(), nullptr);
    EXPECT_EQ(first.lootPreview.get()->txtLootName.get()->text, offered.Data()->displayName);
    EXPECT_EQ(first.lootPreview.get()->txtLootLevel.get()->text, offered.LevelLabel());
    EXPECT_EQ(first.lootPreview.get()->txtLootRarity.get()->color, offered.Rarity()->uiColor);

    int wavesStarted = 0;
    engine::Subscription s = core().onWaveStarted.Subscribe([&] { ++wavesStarted; });
    engine::ui::Button& take = *first.collectButton.get();
    EXPECT_TRUE(Tap(take));
    Tap(take);       // the second tap of a double tap
    first.Collect(); // and a call from code: still one item
    EXPECT_TRUE(first.Collected());
    EXPECT_EQ(wavesStarted, 1) << "one next wave";
    EXPECT_EQ(core().waveIdx, wave + 1);
    EXPECT_EQ(scene.clock().timeScale(), 1.0f) << "normal time again";
    EXPECT_TRUE(second.Disabled());
    second.Collect(); // the other offer can no longer be taken
    EXPECT_FALSE(second.Collected());
    EXPECT_FALSE(loot().IsOpen());

    const auto& list = held().GetList(offered.Data()->Kind());
    const int withItem = static_cast<int>(std::count_if(list.begin(), list.end(), [&](const auto& h) {
        return h.Get() != nullptr && h.Get()->itemDef.Data() == offered.Data();
    }));
    EXPECT_GE(withItem, 1) << "the item taken is equipped";
    loot().Continue(); // a skip after the choice starts nothing
    EXPECT_EQ(wavesStarted, 1);
}

TEST_F(LootScreen, SkippingStartsTheNextWaveAtNormalTimeAndTapsOnAHiddenScreenDoNothing) {
    EndWave();
    const int wave = core().waveIdx;
    UIWaveLoot& offer = *loot().currentLootsChoice[0].Get();
    engine::ui::Button& take = *offer.collectButton.get();
    ASSERT_TRUE(Tap(*loot().skipButton.get()));
    EXPECT_EQ(core().waveIdx, wave + 1);
    EXPECT_EQ(scene.clock().timeScale(), 1.0f);
    EXPECT_FALSE(loot().gameObject().activeInHierarchy());
    Tap(take); // hidden: the touch reaches nothing of the screen
    offer.Collect();
    EXPECT_FALSE(offer.Collected());
    EXPECT_EQ(core().waveIdx, wave + 1);
}

TEST_F(LootScreen, ShowsTheDefaultSlotsAndTheActivableCooldown) {
    UIEquipmentDisplay& d = equipment();
    // Default limits: 3 perks, 1 weapon, 1 activable, in that order under the slots row.
    EXPECT_EQ(d.perksSlots.size(), 3u);
    EXPECT_EQ(d.weaponsSlots.size(), 1u);
    EXPECT_EQ(d.activablesSlots.size(), 1u);
    const auto kids = d.containerSlots.get()->children();
    ASSERT_EQ(kids.size(), 5u);
    EXPECT_EQ(kids[0]->GetComponent<UIEquipmentSlot>(), d.perksSlots[0].Get());
    EXPECT_EQ(kids[3]->GetComponent<UIEquipmentSlot>(), d.weaponsSlots[0].Get());
    EXPECT_EQ(kids[4]->GetComponent<UIEquipmentSlot>(), d.activablesSlots[0].Get());
    ASSERT_EQ(d.activablesBtns.size(), 1u);
    UIActivable& btn = *d.activablesBtns[0].Get();
    // The starting equipment is shown from the start: its grenade has its button.
    EXPECT_TRUE(d.weaponsSlots[0].Get()->HasItem());
    EXPECT_TRUE(d.activablesSlots[0].Get()->HasItem());
    EXPECT_TRUE(btn.gameObject().activeSelf());

    // An activable's button: ready, then full right after a use, draining in game time.
    ItemRuntime& rt = Equip("grenade"); // replaces the starting one (one activable slot)
    EXPECT_TRUE(d.activablesSlots[0].Get()->HasItem());
    EXPECT_FALSE(d.perksSlots[0].Get()->HasItem());
    ASSERT_TRUE(btn.gameObject().activeSelf());
    ASSERT_EQ(btn.itemRuntime.Get(), &rt);
    Frames(1);
    EXPECT_FLOAT_EQ(btn.cooldownShown(), 0.0f);
    ASSERT_TRUE(Tap(*btn.GetComponent<engine::ui::Button>()));
    Frames(1);
    EXPECT_NEAR(btn.cooldownShown(), 1.0f, 0.01f);
    const float usedAt = rt._lastUseTime;
    Frames(60);
    EXPECT_GT(btn.cooldownShown(), 0.0f);
    EXPECT_LT(btn.cooldownShown(), 0.99f) << "drains frame by frame";
    Tap(*btn.GetComponent<engine::ui::Button>()); // still cooling down: not used again
    EXPECT_EQ(rt._lastUseTime, usedAt);
    // Game time: the end of wave's bullet time makes it last longer, so run until ready.
    ASSERT_TRUE(RunUntil([&] { return rt.CanUse(); }, 600.0));
    Frames(1);
    EXPECT_FLOAT_EQ(btn.cooldownShown(), 0.0f);
}

TEST_F(LootScreen, ASlotTapShowsItsCardAndASecondTapHidesIt) {
    UIEquipmentDisplay& d = equipment();
    UIEquipmentSlot& weapon = *d.weaponsSlots[0].Get();
    EXPECT_FALSE(d.IsPreviewVisible());
    d.OnSlotClicked(*d.perksSlots[1].Get()); // empty: nothing to show
    EXPECT_FALSE(d.IsPreviewVisible());
    Equip("pistol");
    ASSERT_TRUE(weapon.HasItem());
    d.OnSlotClicked(weapon);
    EXPECT_TRUE(d.IsPreviewVisible());
    EXPECT_TRUE(weapon.highlighted());
    EXPECT_EQ(d.uiItemPreview.get()->txtLootCategory.get()->text, "Weapon");
    EXPECT_EQ(d.uiItemPreview.get()->txtLootDPS.get()->text, UILootPreview::DpsLabel(weapon.itemDef));
    d.OnSlotClicked(*d.perksSlots[0].Get()); // an empty slot: nothing to show
    EXPECT_FALSE(d.IsPreviewVisible());
    EXPECT_FALSE(weapon.highlighted());
    d.OnSlotClicked(weapon);
    d.OnSlotClicked(weapon);
    EXPECT_FALSE(d.IsPreviewVisible());
    EXPECT_EQ(d.GetCurrentHighlightedSlot(), nullptr);
}

} // namespace
} // namespace horde

namespace horde {
namespace {

TEST_F(LootScreen, AimingAtAPickupShowsTheHeldItemOfItsKind) {
    UIEquipmentDisplay& d = equipment();
    Equip("rifle", "rarity_rare", 1);
    const ItemCatalog& items = *ItemCatalogProvider::Catalog();
    engine::GameObject* go = scene.CreateObject("Pickup");
    go->AddComponent<ItemRuntime>()->itemDef =
        ItemDef(items.FindItem("pistol"), items.FindRarity("rarity_common"), 0);
    auto* pickup = go->AddComponent<LootObject>();
    pickup->Setup();

    d.OnLootDetected(pickup);
    EXPECT_TRUE(d.IsPreviewVisible());
    EXPECT_EQ(d.GetCurrentHighlightedSlot(), d.weaponsSlots[0].Get());
    EXPECT_EQ(d.uiItemPreview.get()->txtLootName.get()->text, items.FindItem("rifle")->displayName)
        << "the held weapon's card, for comparison";
    // The crosshair slides straight on to another weapon pickup: a second detection, no loss.
    d.OnLootDetected(pickup);
    EXPECT_TRUE(d.IsPreviewVisible()) << "shown again, not toggled off";
    EXPECT_EQ(d.GetCurrentHighlightedSlot(), d.weaponsSlots[0].Get());
    d.OnLootLost();
    EXPECT_FALSE(d.IsPreviewVisible());
    EXPECT_EQ(d.GetCurrentHighlightedSlot(), nullptr);
    EXPECT_FALSE(d.weaponsSlots[0].Get()->highlighted());
}

TEST_F(LootScreen, AWeaponCardComparesWithTheWeaponInHand) {
    engine::GameObject* go = ui->templates().Instantiate("loot_card", scene);
    ASSERT_NE(go, nullptr);
    UILootPreview& card = *go->GetComponent<UILootPreview>();
    const ItemCatalog& items = *ItemCatalogProvider::Catalog();
    auto shown = [](engine::ui::Image* img) { return img->gameObject().activeSelf(); };
    struct Case {
        int held, offered;
        bool up, down;
    } cases[] = {{0, 2, true, false}, {2, 0, false, true}, {1, 1, false, false}};
    for (const Case& c : cases) {
        Equip("pistol", "rarity_common", c.held);
        card.Setup(ItemDef(items.FindItem("pistol"), items.FindRarity("rarity_common"), c.offered));
        card.ShowPreview(true, &held());
        SCOPED_TRACE("held level " + std::to_string(c.held) + ", offered level " + std::to_string(c.offered));
        EXPECT_EQ(card.txtLootLevel.get()->text, "Lvl." + std::to_string(c.offered + 1));
        EXPECT_EQ(shown(card.imgDPSUp.get()), c.up);
        EXPECT_EQ(shown(card.imgDPSDown.get()), c.down);
        EXPECT_EQ(shown(card.imgLvlUp.get()), c.up);
        EXPECT_EQ(shown(card.imgLvlDown.get()), c.down);
        EXPECT_TRUE(card.containerDPS.get()->activeSelf());
    }
    // Another kind hides the damage row; with nothing of that kind held there is no arrow.
    card.Setup(ItemDef(items.FindItem("medkit"), items.FindRarity("rarity_rare"), 0));
    card.ShowPreview(true, &held());
    EXPECT_FALSE(card.containerDPS.get()->activeSelf());
    EXPECT_FALSE(shown(card.imgLvlUp.get()) || shown(card.imgLvlDown.get()));
    EXPECT_EQ(card.txtLootCategory.get()->text, "Activable");
    EXPECT_EQ(card.txtLootRarity.get()->text, "Rare");
    card.ShowPreview(false, &held());
    EXPECT_FALSE(go->activeSelf());
}

} // namespace
} // namespace horde
