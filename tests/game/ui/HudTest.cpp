// The in-game screen built from its template: wave counter, damage flash, joystick, quit.
#include "UiFixture.h"
#include "game/health/Damageable.h"
#include "game/player/Player.h"
#include "game/ui/hud/UICoreGame.h"
#include "game/zombies/ZombiesController.h"

namespace horde {
namespace {

using testing::UiFixture;

// Drives the in-game screen through real play and through direct calls to its widgets, and reads
// the result back from labels, alpha values and transforms. The fixture's SetUp has already
// started a level and run one frame, so each fixture test begins with the screen on display. Game
// events such as a wave ending or a hit on the player travel from the core to the widgets, while
// finger, button and back key input is injected by calling the handlers. Pauses show up in the
// scene clock, and quits and interstitials in the fake application's counters.
class Hud : public UiFixture {
protected:
    UICoreGame& hud() { return *root().coreGame.get(); }
    std::string WaveText() { return hud().waveCount.get()->txtWaveCount.get()->text; }
    bool WaveShown() { return hud().waveCount.get()->gameObject().activeInHierarchy(); }
};

TEST_F(Hud, ShowsTheRunningGameWithItsWaveCounter) {
    EXPECT_TRUE(hud().gameObject().activeInHierarchy());
    EXPECT_FALSE(root().victory.get()->gameObject().activeInHierarchy());
    const size_t waves = core().CurrentLevelDef().waves.size();
    // A second wave has to exist, since NextWave is called further down and the counter is then
    // compared with wave 2.
    ASSERT_GE(waves, 2u);
    EXPECT_EQ(WaveText(), "WAVE 1 / " + std::to_string(waves));
    EXPECT_TRUE(WaveShown());
    EXPECT_EQ(hud().level.get()->currentValue(), 1);
    // The level's one section is the current mark, after the level's own; no star at score 0.
    ASSERT_EQ(hud().sectionsProgression.get()->sections().size(), 1u);
    EXPECT_TRUE(hud().sectionsProgression.get()->sections()[0].Get()->current());
    EXPECT_TRUE(hud().sectionsProgression.get()->startSection.get()->complete());
    for (const auto& star : hud().stars.get()->stars) {
        EXPECT_FALSE(star.get()->On);
    }

    // The wave ends: the counter hides until the next one starts.
    ASSERT_TRUE(RunUntil([&] {
        // The kill is repeated whenever the condition is asked, so zombies that appear after an
        // earlier kill cannot keep the wave alive. The controller may be null and is then skipped.
        if (ZombiesController* zombies = core().zombiesController()) {
            zombies->DebugKillAllZombies(); // the wave's kill goal completes
        }
        return !WaveShown();
    }));
    parts.timeManager->ResetTimeScale();
    core().NextWave();
    // No frame runs between NextWave and this check, so the counter has to be rewritten and shown
    // within that call.
    EXPECT_EQ(WaveText(), "WAVE 2 / " + std::to_string(waves));
    EXPECT_TRUE(WaveShown());
}

TEST(UIWaveCount, WritesTheWaveOfTheWaves) {
    engine::Scene scene;
    auto* label = scene.CreateObject("Label")->AddComponent<engine::ui::Text>();
    auto* counter = scene.CreateObject("Wave")->AddComponent<UIWaveCount>();
    counter->txtWaveCount.target = engine::Handle<engine::ui::Text>::From(label);
    counter->SetWave(2, 5);
    EXPECT_EQ(label->text, "WAVE 2 / 5");
    // Only the reference is emptied. The label object lives on in the scene, which lets the last
    // check prove that its text stayed at wave 2.
    counter->txtWaveCount.target.Reset();
    counter->SetWave(3, 5); // no label: nothing, no crash
    EXPECT_EQ(label->text, "WAVE 2 / 5");
}

TEST_F(Hud, DamageFlashesFullAndFadesForItsDurationOnly) {
    UIDamageOverlay& flash = *hud().damageOverlay.get();
    EXPECT_EQ(flash.alpha(), 0.0f);
    flash.duration = 0.5f;
    flash.fadeSpeed = 1.0f;
    Player* player = core().CurrentPlayer();
    ASSERT_NE(player, nullptr);
    // A real hit has to reach the overlay through the player's damageable. The frame that follows
    // may already fade by 1/60, about 0.017, hence the bound of 0.95 instead of exactly 1.
    player->damageable()->TakeDamages(1);
    Frames(1);
    EXPECT_GT(flash.alpha(), 0.95f) << "a hit on the player flashes";
    flash.OnDamage();
    EXPECT_FLOAT_EQ(flash.alpha(), 1.0f);
    // Fades by fadeSpeed x time while the timer is below the duration, then holds.
    struct Case {
        float dt, alpha;
    } cases[] = {{0.1f, 0.9f}, {0.2f, 0.7f}, {0.3f, 0.7f}, {1.0f, 0.7f}};
    // The timer runs 0.1, 0.3, 0.6, 1.6 against a duration of 0.5. The first two steps fade to 0.9
    // and 0.7. The third takes the timer past the duration and is dropped whole, not cut to the
    // 0.2 s that were left.
    for (const Case& c : cases) {
        flash.Step(c.dt);
        EXPECT_NEAR(flash.alpha(), c.alpha, 1e-5f) << "after a step of " << c.dt;
    }
    flash.OnDamage(); // a new hit starts it again
    EXPECT_FLOAT_EQ(flash.alpha(), 1.0f);
    // The timer must restart along with the alpha. Left beyond the duration, it would hold the
    // overlay at full strength with no fade.
    EXPECT_EQ(flash.durationTimer(), 0.0f);
}

TEST_F(Hud, JoystickAppearsInsideTheScreenAndWritesTheKnobOffset) {
    auto* ui = scene.GetSystem<engine::ui::UiSystem>();
    ui->SetScreenSize({720.0f, 1280.0f});
    // Screen size and layout come first because the joystick is clamped against the screen's
    // rectangle.
    ui->Layout();
    UIVirtualJoystick& joy = *hud().leftVirtualJoystick.get();
    EXPECT_FALSE(joy.gameObject().activeSelf()) << "hidden until a touch";
    const float half = hud().leftJoystickSize.x * 0.5f;

    hud().OnMovementFingerDown({5.0f, 5.0f}); // in the corner: clamped so it stays on screen
    EXPECT_TRUE(joy.gameObject().activeSelf());
    EXPECT_EQ(joy.rectTransform()->anchoredPosition, glm::vec2(half));

    // The finger is three half widths from the joystick's centre, so the raw offset of 3 is
    // limited to 1. Half of a half width in the next move gives 0.5 unchanged.
    hud().OnMovementFingerMove({half + 3.0f * half, half}); // far right: knob stops at half width
    EXPECT_NEAR(hud().movementInput().x, 1.0f, 1e-5f);
    EXPECT_NEAR(joy.knob.get()->anchoredPosition.x, half, 1e-4f);
    hud().OnMovementFingerMove({half, half + half * 0.5f});
    EXPECT_NEAR(hud().movementInput().y, 0.5f, 1e-5f);

    hud().OnMovementFingerUp();
    EXPECT_FALSE(joy.gameObject().activeSelf());
    // Releasing must clear the input as well as hide the stick, or the last direction would
    // outlive the touch.
    EXPECT_EQ(hud().movementInput(), glm::vec2(0.0f));
    EXPECT_EQ(joy.knob.get()->anchoredPosition, glm::vec2(0.0f));
}

TEST_F(Hud, QuitConfirmationPausesAndCancellingResumesAtNormalTime) {
    UIConfirmPopup& popup = *hud().quitConfirmPopup.get();
    hud().Quit();
    EXPECT_EQ(scene.clock().timeScale(), 0.0f);
    EXPECT_TRUE(popup.gameObject().activeSelf());
    popup.cancelButton.get()->Press();
    EXPECT_EQ(scene.clock().timeScale(), 1.0f);
    EXPECT_EQ(app.quits, 0);

    // The back key cancels too.
    hud().Quit();
    popup.menuController()->HandleBackKey();
    EXPECT_EQ(scene.clock().timeScale(), 1.0f);
    EXPECT_EQ(app.quits, 0);

    hud().Quit();
    // The fake application calls the interstitial's callback at once, so the quit can be checked
    // without stepping a frame.
    popup.confirmButton.get()->Press();
    EXPECT_EQ(scene.clock().timeScale(), 1.0f);
    EXPECT_EQ(app.interstitials, 1);
    EXPECT_EQ(app.quits, 1);
}

TEST_F(Hud, CrosshairTightensOnAnEnemyAndFlashesOnHits) {
    UICrosshair& c = *hud().crosshair.get();
    auto* reticle = c.imgCrosshair.get()->rectTransform();
    c.OnEnemyFound();
    EXPECT_EQ(reticle->scale, glm::vec2(0.6f));
    c.OnEnemyLost();
    EXPECT_EQ(reticle->scale, glm::vec2(1.0f));
    EXPECT_FALSE(c.imgHitFeedback.get()->gameObject().activeSelf());
    c.OnEnemyHit();
    c.OnEnemyKill(); // same frame: the later clip plays
    EXPECT_TRUE(c.imgHitFeedback.get()->gameObject().activeSelf());
    EXPECT_EQ(c.anim.get()->playing(), "Kill");
    c.animHitFeedback.clear();
    // The kill above left the image showing. It is hidden by hand so that a visible image
    // afterwards could come only from the new hit.
    c.imgHitFeedback.get()->gameObject().SetActive(false);
    c.OnEnemyHit(); // no clip: nothing
    EXPECT_FALSE(c.imgHitFeedback.get()->gameObject().activeSelf());
}

} // namespace
} // namespace horde
