#pragma once
// The game-over screen: after `timeBeforeButtonAppear` seconds of game time and an
// interstitial, it offers the single revive (when the core still allows one and a rewarded
// video is available) for `CoreDef.maxReviveDuration` seconds of real time, its gauge emptying
// as the offer runs out; then, or when the player declines, the retry group. Taking the offer
// plays the rewarded video "Revive" (the offer's time stands still meanwhile); watched, the
// core revives the game; not watched, the retry group is shown.
#include "engine/data/TemplateRefs.h"
#include "engine/ui/Selectable.h"
#include "game/meta/leaderboard/UILeaderBoard.h"
#include "game/toolkit/ui/UIIncrementableGauge.h"
#include "game/ui/meta/UIMenu.h"

namespace horde {

class UIGameOver : public UIMenu {
public:
    engine::data::ObjectRef retryCont;
    engine::data::ObjectRef respawnCont;
    engine::data::ComponentRef<VARN::Toolkit::UI::UIIncrementableGauge> respawnGauge;
    engine::data::ComponentRef<engine::ui::Button> reviveButton;
    engine::data::ComponentRef<engine::ui::Button> declineButton;
    engine::data::ComponentRef<engine::ui::Button> retryButton;
    engine::data::ComponentRef<engine::ui::Button> quitButton;
    engine::data::ComponentRef<UILeaderBoard> leaderBoard; // optional; shown at each showing
    float timeBeforeButtonAppear = 1.0f;
    float duration = 5.0f;

    void Show() override;
    void Update() override;

    // The respawn offer (after the delay and the interstitial).
    void ShowRespawnOffer();
    void Revive();
    void Decline();
    void QuitGame();

    bool reviveShown() const;
    bool retryShown() const;

protected:
    void OnSetup() override;

private:
    engine::Task ShowSequence();
    void ShowRetry();
    double showTime_ = 0.0;
    bool videoPending_ = false;
    engine::SequenceId sequence_;
    engine::SubscriptionBag subs_;
};

template <class V> void visit(UIGameOver& r, V& v) {
    v("retryCont", r.retryCont);
    v("respawnCont", r.respawnCont);
    v("respawnGauge", r.respawnGauge);
    v("reviveButton", r.reviveButton);
    v("declineButton", r.declineButton);
    v("retryButton", r.retryButton);
    v("quitButton", r.quitButton);
    v("leaderBoard", r.leaderBoard);
    v("timeBeforeButtonAppear", r.timeBeforeButtonAppear);
}

} // namespace horde
