#include "game/ui/endscreens/UIGameOver.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/ComboController.h"
#include "game/core/CoreController.h"
#include "game/player/Player.h"
#include "game/toolkit/localization/LocalizationManager.h"

#include <cmath>
#include <cstdio>

namespace horde {

namespace {
void SetShown(engine::data::ObjectRef& ref, bool shown) {
    if (engine::GameObject* go = ref.get()) {
        go->SetActive(shown);
    }
}
bool Shown(const engine::data::ObjectRef& ref) {
    const engine::GameObject* go = ref.get();
    return go && go->activeSelf();
}
} // namespace

void UIGameOver::OnSetup() {
    // Dropping the old subscriptions first keeps a repeated setup from firing each button twice.
    subs_.Clear();
    auto bind = [this](engine::data::ComponentRef<engine::ui::Button>& b, void (UIGameOver::*f)()) {
        if (auto* button = b.get()) {
            subs_ += button->onClick.Subscribe([this, f] { (this->*f)(); });
        }
    };
    bind(reviveButton, &UIGameOver::Revive);
    bind(declineButton, &UIGameOver::Decline);
    bind(retryButton, &UIGameOver::QuitGame);
    bind(quitButton, &UIGameOver::QuitGame);
}

void UIGameOver::Show() {
    UIMenu::Show();
    videoPending_ = false;
    CoreController* core = app() ? app()->Core() : nullptr;
    if (core && core->def) {
        duration = core->def->maxReviveDuration;
    }
    if (auto* board = leaderBoard.get()) {
        board->Show(false);
    }
    SetShown(retryCont, false);
    SetShown(respawnCont, false);
    ShowStats();
    StopSequence(sequence_);
    sequence_ = StartSequence(ShowSequence());
}

std::string UIGameOver::StatsFigures(int kills, int waves, double seconds, int bestCombo) {
    const long total = seconds > 0.0 && std::isfinite(seconds) ? static_cast<long>(seconds) : 0;
    char time[32];
    std::snprintf(time, sizeof time, "%ld:%02ld", total / 60, total % 60);
    return std::to_string(kills) + "\n" + std::to_string(waves) + "\n" + time + "\n" +
           std::to_string(bestCombo);
}

void UIGameOver::ShowStats() {
    CoreController* core = app() ? app()->Core() : nullptr;
    const Player* player = core ? core->CurrentPlayer() : nullptr;
    if (engine::ui::Text* labels = statsLabels.get()) {
        auto* lm = VARN::Toolkit::Localization::LocalizationManager::Instance();
        std::string text;
        for (const char* key : {"game_over_kills", "game_over_waves", "game_over_time", "game_over_combo"}) {
            text += (text.empty() ? "" : "\n") + (lm ? lm->Localize(key) : std::string(key));
        }
        labels->text = text;
    }
    if (engine::ui::Text* values = statsValues.get()) {
        const auto* combo = player ? player->GetComponent<ComboController>() : nullptr;
        const double survived = player ? scene().clock().time() - player->StartedAt() : 0.0;
        values->text = StatsFigures(player ? player->EnemyKills() : 0, core ? core->waveIdx + 1 : 0, survived,
                                    combo ? combo->BestCount() : 0);
    }
}

engine::Task UIGameOver::ShowSequence() {
    co_await engine::WaitSeconds{timeBeforeButtonAppear};
    if (UIAppLink* link = app()) {
        link->ShowInterstitial([this] { ShowRespawnOffer(); });
    } else {
        ShowRespawnOffer();
    }
}

void UIGameOver::ShowRespawnOffer() {
    // Stamped here rather than in Show, so the delay and the interstitial do not eat into the
    // offer.
    showTime_ = scene().clock().unscaledTime();
    CoreController* core = app() ? app()->Core() : nullptr;
    // A non-null core implies a non-null app(), which makes the last call valid.
    const bool canRevive = core && core->CanRevive() && app()->IsRewardedVideoAvailable();
    SetShown(respawnCont, canRevive);
    SetShown(retryCont, !canRevive);
    if (auto* g = respawnGauge.get()) {
        g->QuickResetToLevel(0, 1.0f);
    }
}

void UIGameOver::Update() {
    if (!Shown(respawnCont) || videoPending_) {
        return;
    }
    // Real time: the offer runs out even while the game stands still.
    const double elapsed = scene().clock().unscaledTime() - showTime_;
    const double remaining = duration > 0.0f ? 1.0 - elapsed / duration : 0.0;
    if (remaining <= 0.0) {
        ShowRetry();
    } else if (auto* g = respawnGauge.get()) {
        g->SetTargetValue(static_cast<float>(remaining), 0);
    }
}

void UIGameOver::ShowRetry() {
    SetShown(respawnCont, false);
    SetShown(retryCont, true);
}

void UIGameOver::Revive() {
    UIAppLink* link = app();
    if (!link || videoPending_ || !reviveShown()) {
        return;
    }
    // The offer stands still while the video plays: its time is the player's, not the video's.
    videoPending_ = true;
    const engine::Handle<UIGameOver> self = handle<UIGameOver>();
    link->ShowRewardedVideo("Revive", [self, link](bool watched) {
        UIGameOver* screen = self.Get();
        if (screen != nullptr) {
            screen->videoPending_ = false;
        }
        CoreController* core = link->Core();
        if (watched && core != nullptr && core->CanRevive() && core->CurrentState() == &core->GS_GAME_OVER) {
            core->Revive();
        } else if (screen != nullptr) {
            screen->ShowRetry();
        }
    });
}

void UIGameOver::Decline() {
    ShowRetry();
}

void UIGameOver::QuitGame() {
    if (UIAppLink* link = app()) {
        link->Quit();
    }
}

bool UIGameOver::reviveShown() const {
    return Shown(respawnCont);
}

bool UIGameOver::retryShown() const {
    return Shown(retryCont);
}

} // namespace horde
