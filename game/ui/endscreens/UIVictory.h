#pragma once
// The victory screen: the level, the currencies won counting up, the best-score marker; after
// `timeBeforeButtonAppear` seconds of real time (the game is frozen) and an interstitial, the
// continue button: "with coins" when there is something to collect, "without" otherwise.
// Collecting credits the run's currencies once, then the screen quits to the menus after
// `collectDuration` seconds of real time and restores the normal time scale.
//
// With the A/B features "Ads_Rewarded" and "Multiply_Currencies_Gauge_On_Victory" on and a
// rewarded video available, the multiplier gauge sweeps beside the continue button; stopping it
// plays the "multiplyCoins" video and credits the gauge's value instead. When the video is not
// watched, the plain currencies are credited, so a failed video never costs the player the win.
#include "engine/data/TemplateRefs.h"
#include "engine/ui/Selectable.h"
#include "game/meta/leaderboard/UILeaderBoard.h"
#include "game/toolkit/ui/UIIncrementableCounter.h"
#include "game/ui/meta/UIMenu.h"
#include "game/ui/widgets/UIGaugeMultiply.h"
#include "game/ui/widgets/UIStarsScores.h"

#include <cstdint>
#include <optional>

namespace horde {

class UIVictory : public UIMenu {
public:
    engine::data::ComponentRef<VARN::Toolkit::UI::UIIncrementableCounter> scoreCounter;
    engine::data::ComponentRef<VARN::Toolkit::UI::UIIncrementableCounter> levelCounter;
    engine::data::ObjectRef best;
    engine::data::ComponentRef<UIStarsScores> stars;
    engine::data::ComponentRef<UILeaderBoard> leaderBoard; // optional; shown at each showing
    engine::data::ComponentRef<engine::ui::Button> continueCoins;
    engine::data::ComponentRef<engine::ui::Button> continueNoCoins;
    engine::data::ComponentRef<UIValueForGaugeMultiply> currencyMultiplierGaugeButton; // optional
    float collectDuration = 0.4f;
    float timeBeforeButtonAppear = 1.0f;

    void Show() override;
    // Shows the continue button that fits the currencies to win.
    void ShowContinueButtons();
    // Both continue buttons: credit the currencies (once), then quit after collectDuration.
    void CollectAndContinue();
    // The gauge was stopped: the rewarded video, then the multiplied (or, unwatched, the plain)
    // currencies, once, and the quit after collectDuration.
    void MultiplierStopped();

    bool canGetMoney() const { return canGetMoney_; }
    bool continueCoinsShown() const;
    bool continueNoCoinsShown() const;
    bool multiplierShown() const;

protected:
    void OnSetup() override;

private:
    engine::Task ButtonsSequence();
    engine::Task QuitAfterDelay(float delay);
    // Credits the run's currencies once (the gauge's value when given), then quits after
    // collectDuration.
    void CreditAndQuit(std::optional<int64_t> multiplied);
    void HideContinueButtons();
    bool canGetMoney_ = false;
    bool quitting_ = false;
    engine::SequenceId sequence_;
    engine::SubscriptionBag subs_;
};

template <class V> void visit(UIVictory& r, V& v) {
    v("scoreCounter", r.scoreCounter);
    v("levelCounter", r.levelCounter);
    v("best", r.best);
    v("stars", r.stars);
    v("leaderBoard", r.leaderBoard);
    v("continueCoins", r.continueCoins);
    v("continueNoCoins", r.continueNoCoins);
    v("currencyMultiplierGaugeButton", r.currencyMultiplierGaugeButton);
    v("collectDuration", r.collectDuration);
    v("timeBeforeButtonAppear", r.timeBeforeButtonAppear);
}

} // namespace horde
