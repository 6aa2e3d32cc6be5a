/*
 * Asks the player to confirm or cancel and runs the callback given for this showing, then the
 * matching event, then hides if autoHide is set. Awake has to run first for the buttons to
 * respond.
 */
#include "game/ui/meta/UIConfirmPopup.h"

#include "engine/scene/GameObject.h"

namespace horde {

void UIConfirmPopup::Awake() {
    if (auto* b = confirmButton.get()) {
        subs_ += b->onClick.Subscribe([this] { Confirm(); });
    }
    if (auto* b = cancelButton.get()) {
        subs_ += b->onClick.Subscribe([this] { Cancel(); });
    }
}

void UIConfirmPopup::Show(std::function<void()> confirm, std::function<void()> cancel) {
    confirm_ = std::move(confirm);
    cancel_ = std::move(cancel);
    if (auto* b = cancelButton.get()) {
        b->gameObject().SetActive(static_cast<bool>(cancel_));
    }
    UIMenu::Show();
}

void UIConfirmPopup::Confirm() {
    // Callbacks may show this popup again: run copies.
    auto confirm = confirm_;
    if (confirm) {
        confirm();
    }
    onConfirm.Invoke();
    if (autoHide) {
        Hide();
    }
}

void UIConfirmPopup::Cancel() {
    auto cancel = cancel_;
    if (cancel) {
        cancel();
    }
    onCancel.Invoke();
    if (autoHide) {
        Hide();
    }
}

bool UIConfirmPopup::OnBack() {
    // Shares the button's path, so back cancels even when the cancel button is hidden for lack of
    // a callback.
    Cancel();
    return true;
}

} // namespace horde
