#pragma once
// A hand graphic that follows the pointer, for screen recordings: active while key H is held or
// the configuration's showHumanHand is set; the hand is visible while H is held or the primary
// pointer button is down. The animator bool "IsVisible" is written only when that changes.
//
//   indicator->showHumanHand = coreDef.showHumanHand;   // the in-game screen copies it
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "game/toolkit/ui/UITweenAnimator.h"

namespace horde {

class UIDisplayOnTouch : public engine::Component {
public:
    bool showHumanHand = false;
    engine::data::ComponentRef<VARN::Toolkit::UI::UITweenAnimator> humanHandAnim;

    void Update() override;
    bool isShown() const { return isShown_; }

private:
    void SetShown(bool shown);
    bool isShown_ = false;
};

template <class V> void visit(UIDisplayOnTouch& r, V& v) {
    v("showHumanHand", r.showHumanHand);
    v("humanHandAnim", r.humanHandAnim);
}

} // namespace horde
