#pragma once
// The in-game HUD's idle hint: a tapping hand shown on the first level until the player first
// touches the screen, and again whenever he has not touched it for `showIfIdleDelay` seconds.
// While shown, the hand restarts its animation and jumps near `centerRef` every
// `changePosDelay` seconds; the player's next touch hides it. While the tutorial runs a step it
// stays hidden: the tutorial's own hints lead then.
//
//   launch->Setup(currentLevel, player);   // each time the HUD is shown
//
// A finger held on the screen (the move pad, a look drag) counts as a touch that lasts: the
// player is not idle while it is down, so the hint (and its veil over the move half of the
// screen) never shows under a moving thumb. Times are game time. Without a player the hint
// stays hidden; missing objects are skipped.
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/toolkit/random/Random.h"

#include <glm/glm.hpp>
#include <limits>

namespace horde {

class Player;

class LaunchTuto : public engine::Component {
public:
    float showIfIdleDelay = 5.0f;
    engine::data::ObjectRef visual;
    engine::data::ObjectRef instruction;
    engine::data::ObjectRef tapHandCont;
    engine::data::ObjectRef tapHand;
    float changePosDelay = 1.5f;
    engine::data::ObjectRef centerRef;
    glm::vec2 randomPosDelta{60.0f, 60.0f};

    LaunchTuto();

    void Setup(int currentLevel, Player* player);
    bool IsShown() const;
    void Update() override;

private:
    void Show();

    VARN::Toolkit::Random rng_;
    double lastChangeTime_ = std::numeric_limits<double>::lowest();
    double lastHeldTime_ = std::numeric_limits<double>::lowest();
    engine::Handle<Player> player_;
    int currentLevel_ = 0;
    int touchCountWhenShown_ = 0;
};

template <class V> void visit(LaunchTuto& r, V& v) {
    v("showIfIdleDelay", r.showIfIdleDelay);
    v("visual", r.visual);
    v("instruction", r.instruction);
    v("tapHandCont", r.tapHandCont);
    v("tapHand", r.tapHand);
    v("changePosDelay", r.changePosDelay);
    v("centerRef", r.centerRef);
    v("randomPosDelta", r.randomPosDelta);
}

} // namespace horde
