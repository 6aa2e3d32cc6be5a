#pragma once
// One star of a stars display: the score it stands for and whether it is lit. Lighting it with
// `showNew` waits `delayChange` seconds of real time, asks for a small vibration and plays
// "ShowChange" with the bool "On"; its animator is switched off again `delayStopAnim` seconds
// and one frame later. Real time, so stars still animate while the won game is frozen. A star
// that is not shown changes at once, without the show.
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Task.h"
#include "engine/ui/RectTransform.h"
#include "game/toolkit/ui/UITweenAnimator.h"

#include <functional>

namespace horde {

class UIStar : public engine::Component {
public:
    engine::data::ComponentRef<VARN::Toolkit::UI::UITweenAnimator> anim;
    float delayChange = 0.3f;
    float delayStopAnim = 0.21f;
    int Score = 0;
    float RatioToMax = 0.0f;
    bool On = false;
    // A small vibration (the vibration service plugs in here); unset: none.
    std::function<void()> vibrateSmall;

    void Awake() override;
    engine::ui::RectTransform* rect() const { return rect_.Get(); }

    // Score and threshold; stops its sequences.
    void Setup(int score, float ratioToMax);
    void SetOn(bool on, bool showNew);
    void StopAnimAterDelay();
    void StopSequences();

    bool changeRunning() const { return static_cast<bool>(changeRoutine_); }

private:
    engine::Task ChangeSequence();
    engine::Task StopAnimSequence();
    engine::Handle<engine::ui::RectTransform> rect_;
    engine::SequenceId changeRoutine_;
    engine::SequenceId stopAnimRoutine_;
};

template <class V> void visit(UIStar& r, V& v) {
    v("anim", r.anim);
    v("delayChange", r.delayChange);
    v("delayStopAnim", r.delayStopAnim);
}

} // namespace horde
