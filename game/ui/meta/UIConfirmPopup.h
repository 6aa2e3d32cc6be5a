#pragma once
// A yes/no popup. Show(confirm, cancel) keeps both callbacks for this showing; the cancel
// button is shown only with a cancel callback. The back key always cancels.
#include "engine/data/TemplateRefs.h"
#include "engine/ui/Selectable.h"
#include "game/ui/meta/UIMenu.h"

#include <functional>

namespace horde {

class UIConfirmPopup : public UIMenu {
public:
    engine::data::ComponentRef<engine::ui::Button> confirmButton;
    engine::data::ComponentRef<engine::ui::Button> cancelButton; // optional
    bool autoHide = true;
    engine::Event<> onConfirm;
    engine::Event<> onCancel;

    void Awake() override;
    void Show(std::function<void()> confirm, std::function<void()> cancel);
    using UIMenu::Show;
    void Confirm();
    void Cancel();
    bool OnBack() override;

private:
    std::function<void()> confirm_, cancel_;
    engine::SubscriptionBag subs_;
};

template <class V> void visit(UIConfirmPopup& r, V& v) {
    v("confirmButton", r.confirmButton);
    v("cancelButton", r.cancelButton);
    v("autoHide", r.autoHide);
    v("hideOnBack", r.hideOnBack);
}

} // namespace horde
