// Loot by aim in a running game on the shipped content: at a wave's end the player turns the
// crosshair onto a chest's pickup (dragging the look finger), the HUD shows that pickup's card
// and its take button, sliding straight on to the next pickup shows the next one's card, and
// the take button puts the item into the equipment and starts the next wave.
#include "engine/input/InputCollector.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/CoreController.h"
#include "game/items/EquipmentManager.h"
#include "game/items/ItemRuntime.h"
#include "game/items/LootObject.h"
#include "game/player/LootDetector.h"
#include "game/player/Player.h"
#include "game/session/Bot.h"
#include "game/session/Game.h"
#include "game/testing/TempFolder.h"
#include "game/ui/GameUI.h"
#include "game/ui/hud/UICoreGame.h"
#include "game/ui/loot/UIAimedLoot.h"
#include "game/ui/meta/UIRootController.h"
#include "game/zombies/ZombiesController.h"

#include <gtest/gtest.h>

namespace horde {
namespace {

constexpr double kDt = 1.0 / 60.0;

class LootByAim : public ::testing::Test {
protected:
    void SetUp() override {
        GameServices services;
        services.contentDir = HORDE_CONTENT_DIR;
        services.dataDir = data.path();
        services.seed = 11;
        services.level = 1;
        engine::data::LoadErrors errors;
        game = Game::Create(std::move(services), errors);
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(errors.empty());
        ui = game->scene().GetSystem<engine::ui::UiSystem>();
        ASSERT_NE(ui, nullptr);
        input.SetScreenSize(static_cast<int>(ui->screenSize().x), static_cast<int>(ui->screenSize().y));
        hud = game->ui()->root()->coreGame.get();
        ASSERT_NE(hud, nullptr);
        aimed = hud->aimedLoot.get();
        ASSERT_NE(aimed, nullptr);
    }

    void Step() {
        GameInput in;
        in.frame = input.BuildFrame();
        game->Step(in, kDt);
    }
    Player* player() { return game->core().CurrentPlayer(); }
    // Turns the crosshair onto `pickup` through the look finger; true once the detector holds it.
    bool AimAt(const LootObject& pickup, int maxFrames = 240) {
        const engine::Handle<LootObject> target = pickup.handle<LootObject>();
        for (int i = 0; i < maxFrames; ++i) {
            if (target.Get() == nullptr) {
                return false;
            }
            bot.LookAt(game->scene(), *player(),
                       target.Get()->transform().position() + glm::vec3(0.0f, 0.1f, 0.0f), input);
            Step();
            if (player()->lootDetector->lootDetected() == target.Get()) {
                return true;
            }
        }
        return false;
    }
    // Whether the player holds an item of the pickup's kind (the HUD then shows it to compare).
    bool HoldsKindOf(const LootObject& pickup) {
        const auto* equipment = player()->GetComponent<EquipmentManager>();
        return !equipment->GetList(pickup.GetItemDef().Data()->Kind()).empty();
    }
    void Tap(engine::ui::Button& button) {
        const glm::vec2 at = button.GetComponent<engine::ui::RectTransform>()->ScreenBounds().center();
        ui->PointerDown(0, at);
        ui->PointerUp(0, at);
    }

    test::TempFolder data;
    std::unique_ptr<Game> game;
    engine::ui::UiSystem* ui = nullptr;
    UICoreGame* hud = nullptr;
    UIAimedLoot* aimed = nullptr;
    engine::input::InputCollector input;
    Bot bot;
};

TEST_F(LootByAim, AimAtAChestsPickupSlideStraightToTheNextAndTakeIt) {
    CoreController& core = game->core();
    // The first wave, won at once; its chests open in front of the player.
    for (int i = 0; i < 60 * 60 && !game->ui()->WaveLootOpen(); ++i) {
        if (ZombiesController* zombies = core.zombiesController()) {
            zombies->DebugKillAllZombies();
        }
        Step();
    }
    ASSERT_TRUE(game->ui()->WaveLootOpen());
    UIWaveLootChoices* screen = hud->wavesLoot.get();
    ASSERT_EQ(screen->currentLootsChoice.size(), 2u);
    LootObject* first = screen->currentLootsChoice[0].Get()->Loot();
    LootObject* second = screen->currentLootsChoice[1].Get()->Loot();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(aimed->CardShown());
    EXPECT_FALSE(aimed->ButtonShown());

    int detected = 0, lost = 0;
    engine::SubscriptionBag subs;
    subs += player()->lootDetector->onLootDetected.Subscribe([&](DetectableLoot*) { ++detected; });
    subs += player()->lootDetector->onLootLost.Subscribe([&] { ++lost; });
    // The look finger lands below the offers, where no card takes it.
    bot.lookStart = {0.75f, 0.28f};
    bot.maxDragPixels = 400.0f;

    ASSERT_TRUE(AimAt(*first)) << "the crosshair finds the first pickup";
    EXPECT_TRUE(aimed->CardShown());
    EXPECT_TRUE(aimed->ButtonShown());
    EXPECT_EQ(aimed->card.get()->itemDef.Data(), first->GetItemDef().Data());
    const auto* offers = screen->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(offers, nullptr);
    EXPECT_EQ(offers->alpha, 0.0f) << "the offers step aside for the aimed card";
    EXPECT_EQ(hud->equipmentDisplay.get()->IsPreviewVisible(), HoldsKindOf(*first))
        << "the held item of that kind, to compare";

    // Back to back: the second pickup beside the first, so the crosshair slides from one box
    // straight into the other, with no frame on nothing between them.
    const glm::vec3 right = player()->transform().right();
    second->transform().SetPosition(first->transform().position() + right * 0.55f);
    Step();
    ASSERT_TRUE(AimAt(*second)) << "the crosshair slides on to the second pickup";
    EXPECT_EQ(detected, 2);
    EXPECT_EQ(lost, 0) << "no frame without a pickup under the crosshair";
    EXPECT_TRUE(aimed->CardShown()) << "the second pickup's card shows";
    EXPECT_EQ(aimed->card.get()->itemDef.Data(), second->GetItemDef().Data());
    EXPECT_EQ(hud->equipmentDisplay.get()->IsPreviewVisible(), HoldsKindOf(*second));
    EXPECT_EQ(hud->equipmentDisplay.get()->GetCurrentHighlightedSlot() != nullptr, HoldsKindOf(*second));

    const ItemData* taken = second->GetItemDef().Data();
    ASSERT_TRUE(aimed->ButtonShown());
    Tap(*aimed->takeButton.get());
    Step();
    auto* equipment = player()->GetComponent<EquipmentManager>();
    bool held = false;
    for (ItemCategory c : {ItemCategory::Weapon, ItemCategory::Activable, ItemCategory::Perk}) {
        for (const auto& h : equipment->GetList(c)) {
            held = held || (h.Get() != nullptr && h.Get()->itemDef.Data() == taken);
        }
    }
    EXPECT_TRUE(held) << "the aimed pickup's item is in the equipment";
    EXPECT_FALSE(game->ui()->WaveLootOpen()) << "taking it is the wave's one choice";
    EXPECT_EQ(core.waveIdx, 1) << "the next wave started";
    Step();
    EXPECT_FALSE(aimed->ButtonShown());
    EXPECT_FALSE(aimed->CardShown());
}

} // namespace
} // namespace horde
