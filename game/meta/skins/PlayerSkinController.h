#pragma once
// The player's skins: the customizable controller over the meta configuration's skin list and
// the saved skins record.
//
//   PlayerSkinController skins(save, meta, apply, pay);   // see CustomizableController.h
#include "game/meta/MetaDef.h"
#include "game/meta/skins/CustomizableController.h"

namespace horde {

class PlayerSkinController : public CustomizableController<PlayerSkinDef, PlayerSkinData> {
public:
    // `meta` must outlive the controller. `apply` dresses the player, `pay` pays a coin cost.
    PlayerSkinController(engine::Handle<SavedDataController> save, const MetaDef& meta,
                         std::function<void(const PlayerSkinDef&)> apply,
                         std::function<bool(const SavedDataTU&)> pay);

private:
    // Used (with an error) only when the save controller is gone, so nothing dereferences null.
    PlayerSkinsData detached_;
};

} // namespace horde
