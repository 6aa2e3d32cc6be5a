#pragma once
// The game-over screen: after `timeBeforeButtonAppear` seconds of game time and an
// interstitial, it offers the single revive (when the core still allows one and a rewarded
// video is available) for `CoreDef.maxReviveDuration` seconds of real time, its gauge emptying
// as the offer runs out; then, or when the player declines, the retry group. Taking the offer
// plays the rewarded video "Revive" (the offer's time stands still meanwhile); watched, the
// core revives the game; not watched, the retry group is shown. It states what the run came
// to: kills, waves reached, time survived and best combo (labels in `statsLabels`, figures in
// `statsValues`, one line each).
#include "engine/data/TemplateRefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/meta/leaderboard/UILeaderBoard.h"
#include "game/toolkit/ui/UIIncrementableGauge.h"
#include "game/ui/meta/UIMenu.h"

#include <string>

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
    engine::data::ComponentRef<UILeaderBoard> leaderBoard;    // optional; shown at each showing
    engine::data::ComponentRef<engine::ui::Text> statsLabels; // optional
    engine::data::ComponentRef<engine::ui::Text> statsValues; // optional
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
    // "23\n3\n1:05\n7": the run's kills, waves reached, time survived (m:ss) and best combo.
    static std::string StatsFigures(int kills, int waves, double seconds, int bestCombo);

protected:
    void OnSetup() override;

private:
    void ShowStats();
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
    v("statsLabels", r.statsLabels);
    v("statsValues", r.statsValues);
    v("timeBeforeButtonAppear", r.timeBeforeButtonAppear);
}

} // namespace horde
