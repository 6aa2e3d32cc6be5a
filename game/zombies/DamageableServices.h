#pragma once
// What the damage listeners need from the effects and vibration services. Each is a component
// so listeners refer to it by handle; the toolkit's effect player and vibration manager plug in
// behind them.
#include "engine/scene/Component.h"
#include "game/toolkit/pooling/ObjectTemplate.h"

namespace VARN::Damageable {

// Plays an effect template near `spawner`, under `otherParent` when given. A null effect
// plays nothing.
class DamageableFxPlayer : public engine::Component {
public:
    virtual void TryPlayInstance(const VARN::Toolkit::Pooling::ObjectTemplate* fx,
                                 engine::GameObject& spawner, engine::GameObject* otherParent) = 0;
};

enum class VibrationType { SMALL = 0, MEDIUM = 1, BIG = 2 };

// The device's vibrator.
class DamageableVibrationService : public engine::Component {
public:
    virtual void Vibrate(VibrationType type) = 0;
};

} // namespace VARN::Damageable
