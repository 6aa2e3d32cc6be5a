/*
 * Shows the result of a won level, pays out its currency and leaves. Show fills the counters and
 * starts a delayed sequence that reveals the continue buttons after an interstitial, plus a
 * multiplier gauge when rewarded videos are on offer. Tapping continue or stopping the gauge both
 * end in CreditAndQuit, which pays and starts the delayed exit. Two flags, rearmed by Show, guard
 * this path: quitting_ admits one way out, and canGetMoney_ allows one payment per showing.
 */
#include "game/ui/endscreens/UIVictory.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreController.h"
#include "game/core/ScoreController.h"
#include "game/core/TimeManager.h"

#include <optional>

namespace horde {

namespace {
void SetShown(engine::Component* c, bool shown) {
    if (c) {
        c->gameObject().SetActive(shown);
    }
}
} // namespace

void UIVictory::OnSetup() {
    subs_.Clear();
    for (auto* b : {continueCoins.get(), continueNoCoins.get()}) {
        if (b) {
            subs_ += b->onClick.Subscribe([this] { CollectAndContinue(); });
        }
    }
    if (auto* gauge = currencyMultiplierGaugeButton.get()) {
        subs_ += gauge->OnStop.Subscribe([this](UIValueForGaugeMultiply&) { MultiplierStopped(); });
    }
}

void UIVictory::Show() {
    UIMenu::Show();
    canGetMoney_ = true;
    quitting_ = false;
    CoreController* core = app() ? app()->Core() : nullptr;
    if (auto* c = scoreCounter.get()) {
        c->Init(0);
        c->SetTargetValue(core ? core->GetCurrenciesToWin() : 0);
    }
    HideContinueButtons();
    if (auto* c = levelCounter.get()) {
        // Level indices start at 0, so the first level reads 1.
        c->Init(core ? core->CurrentLevelIdx() + 1 : 1);
    }
    if (engine::GameObject* b = best.get()) {
        const int64_t runScore = core && core->scoreController ? core->scoreController->Score() : 0;
        // Equalling the best score also counts as a best. The null core test comes first, since it
        // also covers app() being null.
        b->SetActive(core && runScore >= app()->BestScore(core->CurrentLevelIdx()));
    }
    if (auto* st = stars.get(); st && core) {
        st->ShowForCurrentLevel(*core);
        st->UpdateScore(true);
    }
    if (auto* board = leaderBoard.get()) {
        board->Show(true);
    }
    // One sequence id serves both the button delay and the exit, so starting either must first
    // stop whatever is still running.
    StopSequence(sequence_);
    sequence_ = StartSequence(ButtonsSequence());
}

engine::Task UIVictory::ButtonsSequence() {
    // Counted in real time, so the buttons appear even if the game's time scale is zero.
    co_await engine::WaitRealSeconds{timeBeforeButtonAppear};
    if (UIAppLink* link = app()) {
        link->ShowInterstitial([this] { ShowContinueButtons(); });
    } else {
        ShowContinueButtons();
    }
}

void UIVictory::ShowContinueButtons() {
    // Once leaving has begun, a late callback must not bring the buttons back.
    if (quitting_) {
        return;
    }
    CoreController* core = app() ? app()->Core() : nullptr;
    const int toWin = core ? core->GetCurrenciesToWin() : 0;
    SetShown(continueCoins.get(), toWin > 0);
    SetShown(continueNoCoins.get(), toWin <= 0);
    UIAppLink* link = app();
    UIValueForGaugeMultiply* gauge = currencyMultiplierGaugeButton.get();
    // The gauge was hidden by Show and stays so unless both features are active and a video is
    // ready.
    if (gauge && link && link->IsFeatureActive("Ads_Rewarded") &&
        link->IsFeatureActive("Multiply_Currencies_Gauge_On_Victory") && link->IsRewardedVideoAvailable()) {
        SetShown(gauge, true);
        gauge->Setup(toWin);
        gauge->StartGauge();
    }
}

void UIVictory::MultiplierStopped() {
    if (quitting_) {
        return;
    }
    // Set before the video starts, so a tap on continue while it plays cannot pay as well.
    quitting_ = true;
    StopSequence(sequence_);
    const auto credit = [this](bool watched) {
        UIValueForGaugeMultiply* gauge = currencyMultiplierGaugeButton.get();
        // The gauge is read when the video ends. If it stopped at 300 and the video was watched,
        // 300 is paid as it stands; an unwatched video yields no value and the ordinary win is
        // paid instead.
        CreditAndQuit(watched && gauge ? std::optional<int64_t>(gauge->GetCurrentValue()) : std::nullopt);
    };
    if (UIAppLink* link = app()) {
        link->ShowRewardedVideo("multiplyCoins", credit);
    } else {
        credit(false);
    }
}

void UIVictory::HideContinueButtons() {
    SetShown(continueCoins.get(), false);
    SetShown(continueNoCoins.get(), false);
    SetShown(currencyMultiplierGaugeButton.get(), false);
}

void UIVictory::CollectAndContinue() {
    if (quitting_) {
        return; // a second tap while leaving collects nothing more
    }
    quitting_ = true;
    CreditAndQuit(std::nullopt);
}

void UIVictory::CreditAndQuit(std::optional<int64_t> multiplied) {
    CoreController* core = app() ? app()->Core() : nullptr;
    if (canGetMoney_ && core) {
        if (multiplied) {
            core->WinCurrenciesRaw(static_cast<int>(*multiplied));
        } else {
            core->WinCurrencies();
        }
        // Cleared only after a payment, so a call without a core does not use up the reward.
        canGetMoney_ = false;
    }
    StopSequence(sequence_);
    sequence_ = StartSequence(QuitAfterDelay(collectDuration));
}

engine::Task UIVictory::QuitAfterDelay(float delay) {
    HideContinueButtons();
    // Real seconds again, so a changed time scale, which is reset below after quitting, cannot
    // stretch the wait.
    co_await engine::WaitRealSeconds{delay};
    // The link is fetched after the wait, not carried across it; without one the screen just
    // hides.
    UIAppLink* link = app();
    if (link) {
        link->Quit();
        if (TimeManager* time = link->Time()) {
            time->ResetTimeScale();
        }
    }
    Hide();
}

bool UIVictory::continueCoinsShown() const {
    const auto* b = continueCoins.get();
    return b && b->gameObject().activeSelf();
}

bool UIVictory::multiplierShown() const {
    const auto* g = currencyMultiplierGaugeButton.get();
    return g && g->gameObject().activeSelf();
}

bool UIVictory::continueNoCoinsShown() const {
    const auto* b = continueNoCoins.get();
    return b && b->gameObject().activeSelf();
}

} // namespace horde
