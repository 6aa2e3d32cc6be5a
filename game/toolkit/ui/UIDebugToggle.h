#pragma once
// The lock in front of the debug panel.
//
// The panel starts hidden and password-locked. Tapping the (invisible) toggle
// `tryOpenTapCount` times, each within `maxTryOpenDt` s of the previous tap, or holding the
// hold button, shows the password prompt; submitting the configured password unlocks and
// shows the panel; from then on the toggle shows and hides it directly. The password comes
// from the content (UIDebugToggleConf); an empty password never unlocks.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "game/toolkit/ui/UIHoldButton.h"

#include <string>

namespace VARN::Toolkit::UI {

struct UIDebugToggleConf {
    std::string password;
    int tryOpenTapCount = 4;
    float maxTryOpenDt = 0.25f;
};

template <class V> void visit(UIDebugToggleConf& r, V& v) {
    v("password", r.password);
    v("tryOpenTapCount", r.tryOpenTapCount);
    v("maxTryOpenDt", r.maxTryOpenDt);
}

class UIDebugToggle : public engine::Component {
public:
    engine::Handle<engine::ui::CanvasGroup> debugToggle; // fades the toggle button
    engine::Handle<engine::ui::Button> toggleButton;
    engine::Handle<engine::GameObject> nonLockedPanel;
    engine::Handle<engine::GameObject> lockedPanel;
    engine::Handle<engine::GameObject> passwordPanel;
    bool lockInEditor = false; // there is no authoring tool here: the lock always applies
    int tryOpenTapCount = 4;
    float maxTryOpenDt = 0.25f;
    std::string password;
    engine::Handle<UIHoldButton> holdUnlockButton;
    engine::Handle<engine::ui::InputField> passInput;
    engine::Handle<engine::ui::Button> passSumbitButton;
    bool forceUnlockHideToggle = false;

    // Takes the password and tap settings from the content.
    void Configure(const UIDebugToggleConf& conf);

    void Awake() override;
    // Wires the buttons once the references are set, then hides the panel.
    void Start() override;

    void SetEnabled(bool enabled);
    void OnTogglePressed();
    void Submit();

    bool passwordLocked() const { return passwordLocked_; }
    bool isVisible() const { return isVisible_; }
    int tryOpenCount() const { return tryOpenCount_; }

private:
    bool passwordLocked_ = true;
    bool isVisible_ = false;
    double lastTryOpenTime_ = -1e9;
    int tryOpenCount_ = 0;
    engine::SubscriptionBag wiring_;
};

} // namespace VARN::Toolkit::UI
