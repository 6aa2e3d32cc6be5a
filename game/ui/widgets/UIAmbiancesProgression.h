#pragma once
// The ambiance strip: the current ambiance's thumbnail, the next one's, and one mark per level
// of the ambiance cycle ("Done" before the current level of the cycle, "Current" on it).
//
//   strip->Refresh();   // when it starts and at every ambiance change
//
// The level it stands for is the ambiance controller's, unless `levelSource` is set: the main
// menu sets it to the level the next game plays, since between games the controller still holds
// the last level prepared (none, -1, at launch). Without an ambiance controller (or with no
// ambiance) it shows nothing and changes nothing.
#include "engine/data/Template.h"
#include "engine/data/TemplateRefs.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "game/toolkit/ui/UITweenAnimator.h"

#include <functional>
#include <vector>

namespace horde {

class UIAmbiancesProgressionLevel : public engine::Component {
public:
    engine::data::ComponentRef<VARN::Toolkit::UI::UITweenAnimator> anim;
};

template <class V> void visit(UIAmbiancesProgressionLevel& r, V& v) {
    v("anim", r.anim);
}

class UIAmbiancesProgression : public engine::Component {
public:
    engine::data::ComponentRef<engine::ui::Image> thumbCurrent;
    engine::data::ComponentRef<engine::ui::Image> thumbAfter;
    engine::data::TemplateRef levelTemplate; // a UIAmbiancesProgressionLevel
    engine::data::ObjectRef levelCont;
    // Builds the marks (the interface sets it).
    const engine::data::TemplateLibrary* library = nullptr;
    std::function<long long()> levelSource; // unset: the ambiance controller's level

    const std::vector<engine::Handle<UIAmbiancesProgressionLevel>>& marks() const { return marks_; }

    void Start() override;
    void OnDestroy() override { changed_.Reset(); }
    void Refresh();

private:
    std::vector<engine::Handle<UIAmbiancesProgressionLevel>> marks_;
    engine::Subscription changed_;
};

template <class V> void visit(UIAmbiancesProgression& r, V& v) {
    v("thumbCurrent", r.thumbCurrent);
    v("thumbAfter", r.thumbAfter);
    v("levelTemplate", r.levelTemplate);
    v("levelCont", r.levelCont);
}

} // namespace horde
