#include "game/ui/meta/UISagaMapButton.h"

#include "engine/scene/GameObject.h"
#include "engine/sequence/Task.h"
#include "game/items/SavedDataTU.h"

#include <algorithm>

namespace horde {

long long SagaMapLevel(long long level) {
    return std::clamp<long long>(level, 0, kMaxPlayerLevel);
}

void UISagaMapButton::Setup(UIAppLink* app, long long index, bool transition, bool showStarsChange) {
    levelIndex_ = index;
    if (auto* n = num.get()) {
        n->Init(index + 1);
    }
    const long long player = SagaMapLevel(app ? app->PlayerLevel() : 0);
    const long long selected = SagaMapLevel(app ? app->SelectedLevel() : player);
    const bool justFinished = index == player - 1;
    highlighted_ = selected == player ? justFinished : index == selected;
    if (auto* a = anim.get()) {
        a->SetEnabled(true);
        a->SetBool("Current", index == player);
        a->SetBool("Finished", index < player && !(justFinished && transition));
        // After the bools: the tween animator plays one state at a time and the transition
        // must be the one seen.
        if (justFinished && transition) {
            a->SetTrigger("Transition");
        }
    }
    if (auto* s = stars.get()) {
        s->ShowForLevel(app ? app->LevelStars(index) : 0, showStarsChange && highlighted_);
    }
}

void UISagaMapButton::StopAnim() {
    auto* a = anim.get();
    if (!a) {
        return;
    }
    const engine::Handle<VARN::Toolkit::UI::UITweenAnimator> h =
        a->handle<VARN::Toolkit::UI::UITweenAnimator>();
    // The handle is a parameter, not a capture: the coroutine keeps its parameters, while the
    // temporary lambda is gone before it resumes.
    StartSequence([](engine::Handle<VARN::Toolkit::UI::UITweenAnimator> target) -> engine::Task {
        co_await engine::NextFrame{};
        if (auto* t = target.Get()) {
            t->SetEnabled(false);
        }
    }(h));
}

} // namespace horde
