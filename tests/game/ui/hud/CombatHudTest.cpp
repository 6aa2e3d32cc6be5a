// The combat HUD on the shipped interface: weapon panel and combo display.
#include "../UiFixture.h"
#include "engine/input/InputSystem.h"
#include "game/core/ComboController.h"
#include "game/player/Player.h"
#include "game/player/weapons/Weapon.h"
#include "game/ui/hud/UICoreCombo.h"
#include "game/ui/hud/UICoreGame.h"
#include "game/ui/hud/UIDisplayOnTouch.h"
#include "game/ui/hud/UIWeaponInfos.h"

namespace horde {
namespace {

// These tests need a live player, so the fixture is asked for its player services. hud() and
// player() dereference whatever is there at the time of the call, so call them only once SetUp has
// built the interface.
class CombatHud : public testing::UiFixture {
protected:
    bool WithPlayerServices() const override { return true; }
    UICoreGame& hud() { return *root().coreGame.get(); }
    Player& player() { return *core().CurrentPlayer(); }
};

TEST_F(CombatHud, WeaponPanelShowsTheAmmunitionAndTheInfiniteEffect) {
    UIWeaponInfos& panel = *hud().weaponInfos.get();
    player().CanShoot = false; // only the test's shots count: no automatic fire at the zombies
    Weapon* weapon = player().equippedWeapon();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(panel.displayedWeapon(), weapon);
    EXPECT_EQ(panel.imgWeaponIcon.get()->sprite, weapon->GetSpriteBody());
    EXPECT_EQ(panel.txtAmmoMax.get()->text, std::to_string(weapon->GetMaxAmmo()));
    EXPECT_EQ(panel.txtAmmoCurrent.get()->text, std::to_string(weapon->GetActiveAmmo()));
    engine::GameObject& effect = *panel.infiniteAmmoEffect.get();
    EXPECT_FALSE(effect.activeSelf());

    // A shot: the current label follows at the next frame, the maximum stays.
    ASSERT_TRUE(weapon->Fire(1.0f));
    // Without a lower count, the current and maximum labels would show the same number, and the
    // checks below could not tell one from the other.
    ASSERT_LT(weapon->GetActiveAmmo(), weapon->GetMaxAmmo());
    Frames(1);
    // This count is the baseline for the rest of the test: three more shots under infinite
    // ammunition must leave the label on it.
    const int left = weapon->GetActiveAmmo();
    EXPECT_EQ(panel.txtAmmoCurrent.get()->text, std::to_string(left));
    EXPECT_EQ(panel.txtAmmoMax.get()->text, std::to_string(weapon->GetMaxAmmo()));

    // Infinite ammunition: the effect plays and shots leave the count unchanged.
    player().SetInfiniteAmmo(true);
    // No frame runs between the setter and this check, so the effect has to switch within the call
    // itself, whereas the ammunition label is given a frame to catch up.
    EXPECT_TRUE(effect.activeSelf());
    for (int i = 0; i < 3; ++i) {
        Frames(30);
        weapon->Fire(1.0f);
    }
    Frames(1);
    EXPECT_EQ(panel.txtAmmoCurrent.get()->text, std::to_string(left));
    player().SetInfiniteAmmo(false);
    EXPECT_FALSE(effect.activeSelf());
}

TEST_F(CombatHud, TouchIndicatorFollowsThePointerWhileHOrTheButtonIsHeld) {
    UIDisplayOnTouch& hand = *hud().touchIndicator.get();
    auto& input = engine::input::InputSystem::Of(scene);
    // Each call sets a fresh InputFrame, so whatever is not passed as true counts as released,
    // then runs one frame for the indicator to react.
    auto frame = [&](bool key, bool button) {
        engine::input::InputFrame f;
        f.pointerPosition = {200.0f, 300.0f};
        f.keyHeld.set(static_cast<size_t>(engine::input::Key::H), key);
        f.buttonHeld[0] = button;
        input.SetFrame(f);
        Frames(1);
    };
    hand.showHumanHand = false;
    frame(false, true);
    EXPECT_FALSE(hand.isShown()) << "off without H or the setting";
    frame(true, false);
    EXPECT_TRUE(hand.isShown());
    EXPECT_TRUE(hand.humanHandAnim.get()->GetBool("IsVisible"));
    // H stays down for a second frame, so the release is tested from a steady hold and not only
    // right after the press.
    frame(true, false);
    frame(false, false);
    EXPECT_FALSE(hand.isShown());
    EXPECT_FALSE(hand.humanHandAnim.get()->GetBool("IsVisible"));
    hand.showHumanHand = true; // recording mode: the hand shows while the button is down
    // Same input as the first step, which left the hand hidden. Only showHumanHand differs, so the
    // setting alone decides.
    frame(false, true);
    EXPECT_TRUE(hand.isShown());
}

class ComboDisplay : public CombatHud {
protected:
    void SetUp() override {
        CombatHud::SetUp();
        std::vector<UICoreCombo*> displays;
        hud().gameObject().GetComponentsInChildren(displays, true);
        // The tests act on displays[0] only, so a second display in the HUD would go unchecked.
        ASSERT_EQ(displays.size(), 1u);
        display_ = displays[0];
        // The HUD follows the player's combo...
        auto* playerCombo = player().GetComponent<ComboController>();
        ASSERT_NE(playerCombo, nullptr);
        playerCombo->IncCombo(ComboType::GENERIC_COMBO, ComboInReason::KILL);
        EXPECT_TRUE(display_->gameObject().activeSelf());
        // ...but the game's own kills would mix in: the tests drive a counter of their own.
        combo_ = scene.CreateObject("Combo")->AddComponent<ComboController>();
        combo_->SetComboDefs({ComboDef{ComboType::GENERIC_COMBO, 1.0f}});
        // Repeats the 1.0 of the combo definition above. RunOutCombo derives its time limit from
        // it, so change both together.
        duration_ = 1.0f;
        // The player's combo has just made the display visible. Binding it to an idle controller
        // has to hide it again, which the first test checks before its first kill.
        display_->Setup(combo_);
    }
    void Kill() { combo_->IncCombo(ComboType::GENERIC_COMBO, ComboInReason::KILL); }
    bool Shown() const { return display_->gameObject().activeSelf(); }
    // The target changes as soon as the combo does, while currentValue() catches up over the
    // following frames.
    int64_t CounterTarget() const { return display_->multCounter.get()->targetValue(); }
    // Steps until the running combo times out.
    void RunOutCombo() {
        // The limit is 1.0 + 1.0 = 2.0, one more than the combo's own length. A failed ASSERT
        // leaves only this helper, so the calling test still runs its remaining lines.
        ASSERT_TRUE(RunUntil([&] { return combo_->ActiveCombo(ComboType::GENERIC_COMBO) == nullptr; },
                             duration_ + 1.0));
    }
    ComboController* combo_ = nullptr;
    UICoreCombo* display_ = nullptr;
    float duration_ = 0.0f;
};

TEST_F(ComboDisplay, CountsAndGrowsThenHidesAfterItsEnd) {
    EXPECT_FALSE(Shown()) << "hidden until a combo starts";
    Kill();
    EXPECT_TRUE(Shown());
    const float scale1 = display_->currentScale();
    Kill();
    // Two kills and this headshot make the count of 3, and the headshot alone adds a child to the
    // first popping container.
    combo_->IncCombo(ComboType::GENERIC_COMBO, ComboInReason::HEADSHOT);
    EXPECT_EQ(CounterTarget(), 3);
    EXPECT_GT(display_->currentScale(), scale1) << "bigger with the count";
    const auto* counterRect = display_->multCounter.get()->GetComponent<engine::ui::RectTransform>();
    EXPECT_GE(counterRect->rotation, display_->counterMinRot);
    EXPECT_LE(counterRect->rotation, display_->counterMaxRot);
    EXPECT_EQ(display_->poppingConts[0].get()->children().size(), 1u)
        << "the headshot pops, the kills do not";

    RunOutCombo();
    EXPECT_TRUE(Shown()) << "the end animation plays first";
    // These frames must outlast the end animation; a longer animation needs a longer wait here.
    Frames(60);
    EXPECT_FALSE(Shown());
}

TEST_F(ComboDisplay, ANewComboDuringTheEndAnimationKeepsTheDisplayAndRestartsTheCount) {
    // Four kills keep the two combos apart: a count that carried on would aim at 5, a restarted
    // one aims at 1.
    for (int i = 0; i < 4; ++i) {
        Kill();
    }
    RunOutCombo();
    ASSERT_TRUE(Shown());
    Kill(); // a new combo before the end animation is over
    EXPECT_EQ(display_->multCounter.get()->currentValue(), 0) << "the new combo counts from its start";
    EXPECT_EQ(CounterTarget(), 1);
    EXPECT_EQ(display_->poppingConts[0].get()->children().size(), 0u) << "the old pops are cleared";
    // The previous test finds the display hidden after this same wait, so an old end animation
    // still in charge would have hidden it by now.
    Frames(60);
    EXPECT_TRUE(Shown()) << "the old combo's end must not hide the new one";
    EXPECT_EQ(display_->multCounter.get()->currentValue(), 1);
    RunOutCombo();
    Frames(60);
    EXPECT_FALSE(Shown());
}

TEST_F(ComboDisplay, WithoutAnEndAnimationTheDisplayHidesAtTheEnd) {
    // With no animation to wait for, the display must already be hidden when RunOutCombo returns,
    // so no frames are run before the last check.
    display_->anim.target.Reset();
    Kill();
    ASSERT_TRUE(Shown());
    RunOutCombo();
    EXPECT_FALSE(Shown());
}

} // namespace
} // namespace horde
