#pragma once
// The damage listeners' effect player, backed by the pooled effects (FX).
#include "game/health/DamageableServices.h"

namespace VARN::Toolkit {

class FXDamageablePlayer : public VARN::Damageable::DamageableFxPlayer {
public:
    void TryPlayInstance(const Pooling::ObjectTemplate* fx, engine::GameObject& spawner,
                         engine::GameObject* otherParent) override;
};

} // namespace VARN::Toolkit
