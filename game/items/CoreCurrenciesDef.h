#pragma once
// Run currency settings (part of the core's configuration).
namespace horde {

struct CoreCurrenciesDef {
    // Factor of the one-time multiplication of a run's coins.
    int currencyMultiplier = 1;
};
template <class V> void visit(CoreCurrenciesDef& r, V& v) {
    v("currencyMultiplier", r.currencyMultiplier);
}

} // namespace horde
