#pragma once
// Coins won during one run: tallied here and announced gain by gain (the application routes
// each gain into the saved inventory at once).
//
//   CoreCurrenciesController c;
//   c.Setup(def);
//   c.WinCurrency(10, chest);     // CurrenciesWon += 10, onWinCurrencies(10, chest)
//   c.MultiplyCurrencies(screen); // once per run: won *= multiplier, announces the extra only
#include "engine/event/Event.h"
#include "game/core/CoreDef.h"

namespace engine {
class Transform;
}

namespace horde {

class CoreCurrenciesController {
public:
    CoreCurrenciesDef Def;
    int CurrenciesWon = 0;
    bool CurrenciesMultiplied = false;

    // (amount, object it came from; may be null)
    engine::Event<int, engine::Transform*> onWinCurrencies;
    engine::Event<> onMultiplyCurrencies;

    void Setup(const CoreCurrenciesDef& def) { Def = def; }
    // Before a run: nothing won, not multiplied.
    void Reset();
    void WinCurrency(int count, engine::Transform* from);
    // Multiplies the run's gain by Def.currencyMultiplier and announces the extra coins; does
    // nothing when already done this run. Results beyond the int range stop at its bounds.
    void MultiplyCurrencies(engine::Transform* from);
};

} // namespace horde
