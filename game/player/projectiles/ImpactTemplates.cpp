/*
 * Draws one index over both lists joined, references first: with 2 templates and 3 objects, index
 * 3 picks objects[1].
 */
#include "game/player/projectiles/ImpactTemplates.h"

#include "game/player/projectiles/CombatTemplates.h"
#include "game/toolkit/random/Random.h"

namespace horde {

const VARN::Toolkit::Pooling::ObjectTemplate* ImpactTemplates::Pick(VARN::Toolkit::Random& rng) const {
    // Returns before drawing, so an empty list uses up no random number.
    if (empty()) {
        return nullptr;
    }
    size_t i = static_cast<size_t>(rng.Next(static_cast<int>(size())));
    if (i < templates.size()) {
        return CombatTemplates::Resolve(templates[i], true);
    }
    return objects[i - templates.size()];
}

} // namespace horde
