#pragma once
// The crosshair: tightens while an enemy is under it and flashes on hits and kills.
//
//   crosshair->Setup(player);   // each time the in-game screen shows
//   crosshair->OnEnemyFound();  // scale 0.6;  OnEnemyLost(): back to 1
//   crosshair->OnEnemyHit();    // shows the hit image and plays the hit clip from its start
//
// The clips are states of `anim`; an empty clip name plays nothing and shows nothing. A hit
// that landed on a head (as the scene's HitFeed reports it just before) plays
// `animHeadshotFeedback` instead, when set; a kill also plays `animKillFeedback` on `killMark`.
#include "engine/data/TemplateRefs.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "game/toolkit/ui/UITweenAnimator.h"

#include <string>

namespace horde {

class Player;

class UICrosshair : public engine::Component {
public:
    engine::data::ComponentRef<engine::ui::Image> imgCrosshair;
    engine::data::ComponentRef<engine::ui::Image> imgHitFeedback;
    engine::data::ComponentRef<VARN::Toolkit::UI::UITweenAnimator> anim;
    std::string animHitFeedback;
    std::string animKillFeedback;
    std::string animHeadshotFeedback;
    engine::data::ComponentRef<VARN::Toolkit::UI::UITweenAnimator> killMark;

    void Awake() override;
    void OnDisable() override;
    // Listens to the player's aim: hit, kill, found and lost (null: listens to nothing).
    void Setup(Player* player);
    void OnDestroy() override { subs_.Clear(); }

    void OnEnemyHit();
    void OnEnemyKill();
    void OnEnemyFound();
    void OnEnemyLost();

private:
    engine::SubscriptionBag subs_;
    bool headshotPending_ = false;
    void Feedback(const std::string& clip);
    void ShowHit(bool show);
};

template <class V> void visit(UICrosshair& r, V& v) {
    v("imgCrosshair", r.imgCrosshair);
    v("imgHitFeedback", r.imgHitFeedback);
    v("anim", r.anim);
    v("animHitFeedback", r.animHitFeedback);
    v("animKillFeedback", r.animKillFeedback);
    v("animHeadshotFeedback", r.animHeadshotFeedback);
    v("killMark", r.killMark);
}

} // namespace horde
