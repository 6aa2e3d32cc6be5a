#pragma once
// A kind of combo and how long it may pause between two increments (authored on the player).
#include <array>
#include <utility>

namespace horde {

enum class ComboType { GENERIC_COMBO = 0 };
constexpr auto EnumEntries(ComboType) {
    return std::array{std::pair{ComboType::GENERIC_COMBO, "GENERIC_COMBO"}};
}

enum class ComboInReason { UNKNOWN = 0, KILL = 1, HEADSHOT = 2, DISMEMBER = 3 };
constexpr auto EnumEntries(ComboInReason) {
    return std::array{std::pair{ComboInReason::UNKNOWN, "UNKNOWN"}, std::pair{ComboInReason::KILL, "KILL"},
                      std::pair{ComboInReason::HEADSHOT, "HEADSHOT"},
                      std::pair{ComboInReason::DISMEMBER, "DISMEMBER"}};
}

struct ComboDef {
    ComboType type = ComboType::GENERIC_COMBO;
    float duration = 2.0f; // longest gap, in game seconds, between two increments
};
template <class V> void visit(ComboDef& r, V& v) {
    v("type", r.type);
    v("duration", r.duration);
}

} // namespace horde
