#pragma once
// What the damage listeners need from the effects, vibration and interface services. Each is a component
// so listeners refer to it by handle; the toolkit's effect player and vibration manager plug in
// behind them.
#include "engine/scene/Component.h"
#include "game/toolkit/pooling/ObjectTemplate.h"
#include "game/toolkit/vibration/VibrationType.h"

#include <array>
#include <string>
#include <utility>

namespace VARN::Damageable {

// Plays an effect template near `spawner`, under `otherParent` when given. A null effect
// plays nothing.
class DamageableFxPlayer : public engine::Component {
public:
    virtual void TryPlayInstance(const VARN::Toolkit::Pooling::ObjectTemplate* fx,
                                 engine::GameObject& spawner, engine::GameObject* otherParent) = 0;
};

using VibrationType = VARN::Toolkit::Vibration::VibrationType;

// The device's vibrator.
using DamageableVibrationService = VARN::Toolkit::Vibration::VibrationReceiver;

// A number label that counts up or down to its target.
class DamageableCounterView : public engine::Component {
public:
    // `format` places the number at "{0}"; empty shows the bare number.
    virtual void SetFormat(std::string format) = 0;
    // Shows `value` at once.
    virtual void Init(int value) = 0;
    // Counts towards `value`.
    virtual void SetTarget(int value) = 0;
};

// A 0..1 gauge that animates towards its target.
class DamageableGaugeView : public engine::Component {
public:
    // Shows `ratio` at once.
    virtual void ResetTo(float ratio) = 0;
    virtual void SetTarget(float ratio) = 0;
};

} // namespace VARN::Damageable
