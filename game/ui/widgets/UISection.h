#pragma once
// One mark of the section strip: the animator bools "Current" and "Complete", and an optional
// level number.
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "game/toolkit/ui/UITweenAnimator.h"

namespace horde {

class UISection : public engine::Component {
public:
    engine::data::ComponentRef<VARN::Toolkit::UI::UITweenAnimator> anim;
    engine::data::ObjectRef levelCont;
    engine::data::ComponentRef<engine::ui::Text> levelTxt;

    // Shows the level label with `level`.
    void SetLevel(long long level);
    void Refresh(bool current, bool complete);

    bool current() const { return current_; }
    bool complete() const { return complete_; }

private:
    bool current_ = false;
    bool complete_ = false;
};

template <class V> void visit(UISection& r, V& v) {
    v("anim", r.anim);
    v("levelCont", r.levelCont);
    v("levelTxt", r.levelTxt);
}

} // namespace horde
