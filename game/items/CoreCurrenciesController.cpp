/*
 * Keeps a run's coin tally within the int range and announces each gain. The multiplied flag
 * blocks a second multiplication until Reset.
 */
#include "game/items/CoreCurrenciesController.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace horde {

namespace {
int ClampToInt(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

void CoreCurrenciesController::Reset() {
    CurrenciesWon = 0;
    CurrenciesMultiplied = false;
}

void CoreCurrenciesController::WinCurrency(int count, engine::Transform* from) {
    // Added in 64 bits, so the sum can't overflow before it is clamped.
    CurrenciesWon = ClampToInt(static_cast<int64_t>(CurrenciesWon) + count);
    onWinCurrencies.Invoke(count, from);
}

void CoreCurrenciesController::MultiplyCurrencies(engine::Transform* from) {
    if (CurrenciesMultiplied) {
        return;
    }
    const int64_t m = Def.currencyMultiplier;
    const int64_t w = CurrenciesWon;
    CurrenciesWon = ClampToInt(w * m);
    // With 50 won and a factor of 3, the tally becomes 150 and 100 is announced, as the first 50
    // already were.
    onWinCurrencies.Invoke(ClampToInt((m - 1) * w), from);
    CurrenciesMultiplied = true;
    onMultiplyCurrencies.Invoke();
}

} // namespace horde
