/*
 * Gives the projectile layer its name unless it already has one.
 */
#include "game/player/projectiles/CombatLayers.h"

namespace horde {

void RegisterCombatLayers() {
    if (engine::LayerToName(kProjectileLayer).empty()) {
        engine::SetLayerName(kProjectileLayer, "Projectile");
    }
}

} // namespace horde
