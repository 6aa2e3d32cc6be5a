#include "game/ui/widgets/UIStar.h"

#include "engine/scene/GameObject.h"

namespace horde {

void UIStar::Awake() {
    rect_ = engine::Handle<engine::ui::RectTransform>::From(GetComponent<engine::ui::RectTransform>());
}

void UIStar::StopSequences() {
    StopSequence(changeRoutine_);
    StopSequence(stopAnimRoutine_);
    changeRoutine_ = {};
    stopAnimRoutine_ = {};
}

void UIStar::Setup(int score, float ratioToMax) {
    Score = score;
    RatioToMax = ratioToMax;
    StopSequences();
}

void UIStar::SetOn(bool on, bool showNew) {
    const bool previous = On;
    On = on;
    // A hidden star (a screen put away while its score resets) changes without its show.
    if (previous != on && showNew && gameObject().activeInHierarchy()) {
        StopSequence(changeRoutine_);
        changeRoutine_ = StartSequence(ChangeSequence());
        return;
    }
    if (!changeRoutine_) {
        if (auto* a = anim.get()) {
            a->SetEnabled(true);
            a->SetBool("On", On);
        }
    }
}

engine::Task UIStar::ChangeSequence() {
    co_await engine::WaitRealSeconds{delayChange};
    if (vibrateSmall) {
        vibrateSmall();
    }
    if (auto* a = anim.get()) {
        a->SetEnabled(true);
        a->SetTrigger("ShowChange");
        a->SetBool("On", On);
    }
    // Cleared so that changeRunning() turns false and a later plain SetOn reaches the animator
    // again.
    changeRoutine_ = {};
    StopAnimAterDelay();
}

void UIStar::StopAnimAterDelay() {
    StopSequence(stopAnimRoutine_);
    stopAnimRoutine_ = StartSequence(StopAnimSequence());
}

engine::Task UIStar::StopAnimSequence() {
    co_await engine::WaitRealSeconds{delayStopAnim};
    co_await engine::NextFrame{};
    if (auto* a = anim.get()) {
        a->SetEnabled(false);
    }
    stopAnimRoutine_ = {};
}

} // namespace horde
