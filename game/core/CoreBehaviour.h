#pragma once
// Components that need the run configuration derive from CoreBehaviour; the configuration is
// set on them directly or found on the nearest CoreDefProvider above them.
//
//   const CoreDef* def = GetCoreDef();   // null, with an error logged, when neither exists
#include "engine/scene/Component.h"
#include "game/core/CoreDef.h"

namespace horde {

// Placed on an ancestor of the game scene's objects.
class CoreDefProvider : public engine::Component {
public:
    explicit CoreDefProvider(const CoreDef* def = nullptr) : coreDef(def) {}
    const CoreDef* coreDef = nullptr;
};

class CoreBehaviour : public engine::Component {
public:
    // Set by the author; when null the first call looks it up.
    const CoreDef* coreDef = nullptr;

    // The cached configuration, else the nearest provider's (cached); null with the error
    // "Object <name> is a CoreBehaviour but not a child of a CoreDefProvider ..." when none.
    const CoreDef* GetCoreDef();
};

} // namespace horde
