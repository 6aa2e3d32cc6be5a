/*
 * Rebuilds the upgrade list from the configuration. Setup checks its inputs, removes the previous
 * buttons, then instantiates and sets up one button per upgrade, keeping handles to them in
 * buttons.
 */
#include "game/ui/meta/UIUpgradeMenu.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/meta/upgrades/UpgradableController.h"

namespace horde {

void UIUpgradeMenu::Setup(SavedDataController* save, UpgradableController* upgradableController) {
    // All checks come before the clearing, so a call that cannot build leaves the existing list as
    // it was.
    if (!upgradableController || !upgradableController->def ||
        upgradableController->def->upgradableList.empty()) {
        return;
    }
    engine::GameObject* cont = buttonsCont.get();
    const engine::data::Template* tpl = upgradeButtonTemplate.get();
    if (!cont || !tpl || !library) {
        if (!warned_) {
            warned_ = true;
            engine::Log::Warning("The upgrade menu '" + gameObject().name() +
                                 "' has no button template or container: no upgrade is listed");
        }
        return;
    }
    for (const auto& b : buttons) {
        if (UIUpgradeButton* old = b.Get()) {
            old->gameObject().SetActive(false); // gone from the list now, destroyed at the frame's end
            scene().Destroy(&old->gameObject());
        }
    }
    buttons.clear();
    for (const UpgradableSimpleFloat& item : upgradableController->def->upgradableList) {
        engine::GameObject* go = library->Instantiate(*tpl, scene(), cont);
        UIUpgradeButton* button = go ? go->GetComponent<UIUpgradeButton>() : nullptr;
        if (!button) {
            if (go) {
                scene().Destroy(go);
            }
            // An instance without the button component is dropped and the loop goes on, so buttons
            // can be shorter than the list and its indices need not match.
            continue;
        }
        button->Setup(item, *upgradableController, save);
        buttons.push_back(button->handle<UIUpgradeButton>());
    }
}

} // namespace horde
