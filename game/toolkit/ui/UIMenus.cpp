/*
 * Opens and closes menus and keeps the stack that the back key walks. Show pushes a menu through
 * its controller and Hide pops it, so the stack follows from those two calls. The controller link
 * has to be in place before a menu is shown, which is why Start runs InitSubMenus first. Handles
 * are tested at each use, so an empty one is skipped.
 */
#include "game/toolkit/ui/UIMenus.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

namespace VARN::Toolkit::UI {

void UIMenuBase::Show() {
    gameObject().SetActive(true);
    if (engine::GameObject* extra = toEnableOnShow.Get()) {
        extra->SetActive(true);
    }
    UIAnimatorLink* a = animator.Get();
    // With an animator that latches triggers, a pending "Hide" could close the menu as soon as it
    // opens.
    ResetTriggerIfPresent(a, "Hide");
    SetTriggerIfPresent(a, "Show");
    onShow.Invoke(gameObject().name());
    if (UIMenusController* c = controller_.Get()) {
        c->PushPopup(*this);
    }
}

void UIMenuBase::Hide() {
    onHide.Invoke(gameObject().name());
    if (UIMenusController* c = controller_.Get()) {
        c->PopPopup(*this);
    }
    UIAnimatorLink* a = animator.Get();
    ResetTriggerIfPresent(a, "Show");
    // An inactive animator could not play the animation that ends in DisableNow, so the menu is
    // switched off at once. Otherwise the object stays active until that animation finishes.
    if (a && a->gameObject().activeInHierarchy() && a->HasParameter("Hide")) {
        a->SetTrigger("Hide");
    } else {
        DisableNow();
    }
}

void UIMenuBase::DisableNow() {
    gameObject().SetActive(false);
}

bool UIMenuBase::OnBack() {
    if (hideOnBack) {
        Hide();
        return true;
    }
    return false;
}

void UIMenuBase::OnInteraction(const std::string& interactionId) {
    onInteraction.Invoke(gameObject().name(), interactionId);
}

void UIMenuBase::SetMenuController(UIMenusController* controller) {
    controller_ = engine::Handle<UIMenusController>::From(controller);
}

void UIMenusController::Start() {
    InitSubMenus();
    UIMenuBase* def = defaultMenu.Get();
    if (def) {
        // Hide runs in full even on menus that are already inactive, so their onHide listeners are
        // called at startup too.
        HideAllExcept(def);
        def->Show();
    } else {
        HideAll();
    }
}

void UIMenusController::Update() {
    if (backKeyReleased && backKeyReleased()) {
        HandleBackKey();
    }
}

void UIMenusController::InitSubMenus() {
    std::vector<UIMenuBase*> found;
    for (engine::GameObject* child : gameObject().children()) {
        child->GetComponentsInChildren(found, true);
    }
    allSubMenus_.clear();
    for (UIMenuBase* m : found) {
        allSubMenus_.push_back(m->handle<UIMenuBase>());
        InitSubMenu(*m);
    }
}

void UIMenusController::InitSubMenu(UIMenuBase& menu) {
    menu.SetMenuController(this);
}

void UIMenusController::HideAll() {
    HideAllExcept(nullptr);
}

void UIMenusController::HideAllExcept(UIMenuBase* keep) {
    // Copy: hiding may run callbacks that change the list.
    const auto menus = allSubMenus_;
    for (const auto& h : menus) {
        if (UIMenuBase* m = h.Get(); m && m != keep) {
            m->Hide();
        }
    }
}

void UIMenusController::PushPopup(UIMenuBase& menu) {
    popupStack_.push_back(menu.handle<UIMenuBase>());
}

void UIMenusController::PopPopup(UIMenuBase& menu) {
    std::erase(popupStack_, menu.handle<UIMenuBase>());
}

void UIMenusController::HandleBackKey() {
    // OnBack may call Hide, which erases from popupStack_ and would invalidate the iterators of a
    // live walk. With A below B, B refusing and A having hideOnBack, the walk passes B and hides
    // A.
    const auto stack = popupStack_;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (UIMenuBase* m = it->Get(); m && m->OnBack()) {
            return;
        }
    }
}

UIMenuBase* UIMenusController::Top() const {
    for (auto it = popupStack_.rbegin(); it != popupStack_.rend(); ++it) {
        if (UIMenuBase* m = it->Get()) {
            return m;
        }
    }
    return nullptr;
}

} // namespace VARN::Toolkit::UI
