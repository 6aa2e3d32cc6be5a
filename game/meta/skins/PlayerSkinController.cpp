/*
 * Binds the generic customizable controller to the skin list in the meta configuration and to the
 * saved skins record. The save handle is resolved on every call.
 */
#include "game/meta/skins/PlayerSkinController.h"

#include "engine/log/Log.h"

namespace horde {

// The callbacks capture this and must not run during base construction, because detached_ is built
// only after the base.
PlayerSkinController::PlayerSkinController(engine::Handle<SavedDataController> save, const MetaDef& meta,
                                           std::function<void(const PlayerSkinDef&)> apply,
                                           std::function<bool(const SavedDataTU&)> pay)
    : CustomizableController(
          save, Callbacks{[&meta]() -> const std::vector<PlayerSkinDef>& { return meta.playerSkins; },
                          [this, save]() -> CustomizablesDataBase<PlayerSkinData>& {
                              if (SavedDataController* c = save.Get()) {
                                  return c->SavedData().playerSkins;
                              }
                              engine::Log::Error("PlayerSkinController has no saved data controller");
                              return detached_;
                          },
                          std::move(apply), std::move(pay)}) {}

} // namespace horde
