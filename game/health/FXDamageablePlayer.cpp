#include "game/health/FXDamageablePlayer.h"

#include "game/toolkit/fx/FX.h"

namespace VARN::Toolkit {

void FXDamageablePlayer::TryPlayInstance(const Pooling::ObjectTemplate* fx, engine::GameObject& spawner,
                                         engine::GameObject* otherParent) {
    FX::TryPlayInstance(fx, &spawner, otherParent);
}

} // namespace VARN::Toolkit
