#pragma once
// What the damage listeners need from the animation, effects and vibration services. Each is a
// component so listeners refer to it by handle; the engine's own models plug in behind them
// through small adapter components.
#include "engine/scene/Component.h"
#include "game/toolkit/pooling/ObjectTemplate.h"

#include <string_view>

namespace VARN::Damageable {

// An animator's parameters, by the hash of their name (AnimatorCachedParameter).
class DamageableAnimator : public engine::Component {
public:
    virtual bool HasParameter(int hash) const = 0;
    virtual void SetTrigger(int hash) = 0;
};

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
