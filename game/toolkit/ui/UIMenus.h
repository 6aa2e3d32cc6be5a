#pragma once
// Screens as menus under one controller, with a stack for the device's back key.
//
//   auto* menus = root->AddComponent<UIMenusController>();
//   menus->defaultMenu = mainMenu->handle<UIMenuBase>();
//   // first frame: every menu below `root` (inactive ones too) gets the controller; the default
//   // menu is shown and the others hidden
//   popup->Show();                 // activates it and pushes it on the stack
//   menus->HandleBackKey();        // closes the topmost menu that allows it
//
// The controller polls `backKeyReleased` every frame (the input layer sets it; none: no back
// key). Menus are found once, when the controller starts; call InitSubMenus() again after
// adding menus later.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/toolkit/ui/UIAnimatorLink.h"

#include <functional>
#include <string>
#include <vector>

namespace VARN::Toolkit::UI {

class UIMenusController;

class UIMenuBase : public engine::Component {
public:
    engine::Handle<UIAnimatorLink> animator;           // optional
    engine::Handle<engine::GameObject> toEnableOnShow; // optional
    bool hideOnBack = false;
    engine::Event<const std::string&> onShow;
    engine::Event<const std::string&> onHide;
    engine::Event<const std::string&, const std::string&> onInteraction; // menu name, interaction id

    // Activates the menu (and toEnableOnShow), plays "Show", raises onShow, pushes it on the stack.
    virtual void Show();
    // Raises onHide, takes it off the stack, plays "Hide" or, without that trigger, deactivates it.
    virtual void Hide();
    // Deactivates the object now (the end of a hide animation calls this).
    void DisableNow();
    // Back key: hides the menu and answers true when hideOnBack, else answers false.
    virtual bool OnBack();
    // Raises onInteraction with the menu's name and `interactionId`.
    void OnInteraction(const std::string& interactionId);
    void SetMenuController(UIMenusController* controller);
    UIMenusController* menuController() const { return controller_.Get(); }

private:
    engine::Handle<UIMenusController> controller_;
};

class UIMenusController : public engine::Component {
public:
    engine::Handle<UIMenuBase> defaultMenu; // optional
    std::function<bool()> backKeyReleased;  // true on the frame the back key is released

    void Start() override;
    void Update() override;

    // Collects every menu below this object (inactive ones included) and hands each to
    // InitSubMenu.
    void InitSubMenus();
    // Overridable; the base stores the controller in the menu.
    virtual void InitSubMenu(UIMenuBase& menu);
    void HideAll();
    void HideAllExcept(UIMenuBase* menu);
    // Puts a menu on top of the stack (Show does this).
    void PushPopup(UIMenuBase& menu);
    // Removes every occurrence of the menu from the stack (Hide does this).
    void PopPopup(UIMenuBase& menu);
    // Walks a copy of the stack from the top, asking OnBack() until one answers true.
    void HandleBackKey();

    const std::vector<engine::Handle<UIMenuBase>>& AllSubMenus() const { return allSubMenus_; }
    // Shown menus, oldest first.
    const std::vector<engine::Handle<UIMenuBase>>& popupStack() const { return popupStack_; }
    UIMenuBase* Top() const;

private:
    std::vector<engine::Handle<UIMenuBase>> allSubMenus_;
    std::vector<engine::Handle<UIMenuBase>> popupStack_;
};

} // namespace VARN::Toolkit::UI
