#pragma once
// The upgrade list of the main menu: one button per upgrade, in the configuration's order.
//
//   menu->Setup(save, upgrades);   // rebuilds the buttons from upgradeButtonTemplate
//
// Nothing happens without a controller or with no upgrade; a missing template or container
// logs one warning and builds nothing.
#include "engine/data/Template.h"
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "game/ui/meta/UIUpgradeButton.h"

#include <vector>

namespace horde {

class UIUpgradeMenu : public engine::Component {
public:
    engine::data::ObjectRef buttonsCont;
    engine::data::TemplateRef upgradeButtonTemplate;
    std::vector<engine::Handle<UIUpgradeButton>> buttons;
    // Builds the buttons (the interface sets it).
    const engine::data::TemplateLibrary* library = nullptr;

    void Setup(SavedDataController* save, UpgradableController* upgradableController);

private:
    bool warned_ = false;
};

template <class V> void visit(UIUpgradeMenu& r, V& v) {
    v("buttonsCont", r.buttonsCont);
    v("upgradeButtonTemplate", r.upgradeButtonTemplate);
}

} // namespace horde
