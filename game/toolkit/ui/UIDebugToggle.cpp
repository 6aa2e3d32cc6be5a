/*
 * Gates a debug panel with two flags, one for the password lock and one for visibility. Start
 * wires the buttons and input field, and each way in, whether taps, hold or submit, ends in
 * SetEnabled, which derives the panels from both flags.
 */
#include "game/toolkit/ui/UIDebugToggle.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace VARN::Toolkit::UI {

namespace {
void SetVisible(engine::Handle<engine::GameObject>& h, bool on) {
    if (engine::GameObject* g = h.Get()) {
        g->SetActive(on);
    }
}
} // namespace

void UIDebugToggle::Configure(const UIDebugToggleConf& conf) {
    password = conf.password;
    tryOpenTapCount = conf.tryOpenTapCount;
    maxTryOpenDt = conf.maxTryOpenDt;
}

void UIDebugToggle::Awake() {
    passwordLocked_ = true;
}

void UIDebugToggle::Start() {
    wiring_.Clear();
    if (auto* b = toggleButton.Get()) {
        wiring_ += b->onClick.Subscribe([this] { OnTogglePressed(); });
    }
    if (auto* b = passSumbitButton.Get()) {
        wiring_ += b->onClick.Subscribe([this] { Submit(); });
    }
    if (auto* h = holdUnlockButton.Get()) {
        wiring_ += h->onHold.Subscribe([this] { SetEnabled(true); });
    }
    if (auto* in = passInput.Get()) {
        wiring_ += in->onEndEdit.Subscribe([this](const std::string&) { Submit(); });
    }
    SetEnabled(false);
}

// `lockedPanel` shows only once the password lock is open, `passwordPanel` only while it is
// closed, and `nonLockedPanel` in both cases. Callers that change the lock must do so before
// calling this.
void UIDebugToggle::SetEnabled(bool enabled) {
    isVisible_ = enabled;
    SetVisible(lockedPanel, enabled && !passwordLocked_);
    SetVisible(passwordPanel, enabled && passwordLocked_);
    SetVisible(nonLockedPanel, enabled);
    if (auto* group = debugToggle.Get()) {
        if (enabled) {
            group->alpha = 1.0f;
        } else {
            // Only the alpha changes here; the toggle's object is not deactivated.
            group->alpha = (passwordLocked_ || forceUnlockHideToggle) ? 0.0f : 1.0f;
        }
    }
}

void UIDebugToggle::OnTogglePressed() {
    if (isVisible_) {
        SetEnabled(false);
        return;
    }
    if (!passwordLocked_) {
        SetEnabled(true);
        return;
    }
    const double now = scene().clock().unscaledTime();
    // The limit applies between neighbouring taps, not to the whole series: with 0.25, taps at 0,
    // 0.2, 0.4 and 0.6 s count 1 to 4, while a 0.3 s gap restarts at 1.
    if (now - lastTryOpenTime_ > maxTryOpenDt) {
        tryOpenCount_ = 1;
    } else {
        ++tryOpenCount_;
    }
    lastTryOpenTime_ = now;
    // A configured count of zero or less acts as one tap.
    if (tryOpenCount_ >= std::max(1, tryOpenTapCount)) {
        tryOpenCount_ = 0;
        SetEnabled(true);
    }
}

void UIDebugToggle::Submit() {
    auto* in = passInput.Get();
    if (!in) {
        return;
    }
    // Checked before the comparison, because an empty input field would equal an empty password.
    if (password.empty()) {
        engine::Log::Warning("Debug panel password is not configured; the panel stays locked");
        return;
    }
    if (in->text() == password) {
        passwordLocked_ = false;
        SetEnabled(true);
    }
}

} // namespace VARN::Toolkit::UI
