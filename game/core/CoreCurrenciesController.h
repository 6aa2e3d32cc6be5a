#pragma once
// Currencies won in the current run and their one-time multiplication.
#include "engine/event/Event.h"
#include "game/core/CoreDef.h"

namespace engine {
class Transform;
}

namespace horde {

class CoreCurrenciesController {
public:
    void Setup(const CoreCurrenciesDef& def) { def_ = def; }
    const CoreCurrenciesDef& def() const { return def_; }

    int CurrenciesWon = 0;
    bool CurrenciesMultiplied = false;

    // Amount credited and the transform the reward flies from (may be null).
    engine::Event<int, engine::Transform*> onWinCurrencies;

private:
    CoreCurrenciesDef def_;
};

} // namespace horde
