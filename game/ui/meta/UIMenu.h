#pragma once
// The game's menu base: a menu of the menu framework that also knows the application.
// The root controller hands every menu below it the application, then calls OnSetup once.
#include "game/toolkit/ui/UIMenus.h"
#include "game/ui/UIAppLink.h"

namespace horde {

class UIMenu : public VARN::Toolkit::UI::UIMenuBase {
public:
    void Setup(UIAppLink* app) {
        app_ = app;
        OnSetup();
    }
    UIAppLink* app() const { return app_; }

protected:
    virtual void OnSetup() {}

private:
    UIAppLink* app_ = nullptr;
};

} // namespace horde
