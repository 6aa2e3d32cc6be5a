#pragma once
// One level of the saga map: its number, its stars and its state.
//
//   button->Setup(app, 5, transition, showStarsChange);
//
// Animator: bool "Current" on the player's level; bool "Finished" on the levels before it,
// except the level just won while its "Transition" trigger plays (a refresh right after a win).
// Stars: the level's saved stars, the change animated only on the highlighted button (the one
// just won when the next level is selected, otherwise the selected one).
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "engine/ui/Selectable.h"
#include "game/toolkit/ui/UIIncrementableCounter.h"
#include "game/toolkit/ui/UITweenAnimator.h"
#include "game/ui/UIAppLink.h"
#include "game/ui/widgets/UIStarsScores.h"

namespace horde {

// A level as the map shows it: held to 0..kMaxPlayerLevel, the levels a save can hold, so the
// map's sums on it stay in range whatever the caller says.
long long SagaMapLevel(long long level);

class UISagaMapButton : public engine::Component {
public:
    engine::data::ComponentRef<engine::ui::Button> button;
    engine::data::ComponentRef<VARN::Toolkit::UI::UIIncrementableCounter> num;
    engine::data::ComponentRef<VARN::Toolkit::UI::UITweenAnimator> anim;
    engine::data::ComponentRef<UIStarsScores> stars;

    long long LevelIndex() const { return levelIndex_; }
    bool highlighted() const { return highlighted_; }

    void Setup(UIAppLink* app, long long index, bool transition, bool showStarsChange);
    // Stops the animator once this frame is over.
    void StopAnim();

private:
    long long levelIndex_ = -1;
    bool highlighted_ = false;
};

template <class V> void visit(UISagaMapButton& r, V& v) {
    v("button", r.button);
    v("num", r.num);
    v("anim", r.anim);
    v("stars", r.stars);
}

} // namespace horde
