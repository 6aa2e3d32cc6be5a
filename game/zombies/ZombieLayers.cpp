/*
 * Names the two zombie physics layers but leaves a name that is already set, so repeated calls
 * change nothing.
 */
#include "game/zombies/ZombieLayers.h"

namespace horde {

void RegisterZombieLayers() {
    if (engine::LayerToName(kZombieLayer).empty()) {
        engine::SetLayerName(kZombieLayer, "Zombie");
    }
    if (engine::LayerToName(kZombieBodyPartLayer).empty()) {
        engine::SetLayerName(kZombieBodyPartLayer, "ZombieBodyPart");
    }
}

} // namespace horde
