#pragma once
// The logic of the idle-reward popup: when to show it, what it shows and what its two buttons
// do. Its view (counters, buttons, show/hide animation) reads these values.
//
//   popup->idle = idle;
//   popup->CheckShow();      // every frame from the interface root: shows a frozen amount
//   popup->CollectAndQuit(); // pays it (when the hide ends)
//   popup->DoubleAndQuit();  // rewarded video; watched: pays the multiplied amount
//
// While shown the game is frozen (time scale 0); hiding restores the previous scale. Without
// an idle controller nothing is ever shown.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <functional>

namespace horde {

class IdleController;

class UIIdleRewardPopup : public engine::Component {
public:
    engine::Handle<IdleController> idle;

    // What the view shows.
    int64_t currency = 0;     // counters of the amount
    int doubleMultiplier = 0; // the double button's factor
    bool doubleBtnVisible = false;
    bool collected = false;
    bool visible = false;
    float showTimeScale = 1.0f;

    std::function<void()> collectCallback;
    std::function<void(std::function<void(bool)>)> doubleCallback;

    void CheckShow();
    void ShowWithRewards(int64_t amount, std::function<void()> collect,
                         std::function<void(std::function<void(bool)>)> doubleAction);
    void CollectAndQuit();
    void DoubleAndQuit();
    // End of the hide animation (called at once here: the view has none yet).
    void HideDone();

private:
    void Hide() { HideDone(); }
};

} // namespace horde
