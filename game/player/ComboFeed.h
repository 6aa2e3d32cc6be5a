#pragma once
// Where the player's combat feedback goes: the combo counter counts kills, headshots and
// dismemberments.
#include "engine/scene/Component.h"

#include <array>
#include <utility>

namespace horde {

enum class ComboType { GENERIC_COMBO };
enum class ComboAction { KILL, HEADSHOT, DISMEMBER };
constexpr auto EnumEntries(ComboAction) {
    return std::array{std::pair{ComboAction::KILL, "KILL"}, std::pair{ComboAction::HEADSHOT, "HEADSHOT"},
                      std::pair{ComboAction::DISMEMBER, "DISMEMBER"}};
}

class ComboFeed : public engine::Component {
public:
    virtual void IncCombo(ComboType type, ComboAction action) = 0;
};

} // namespace horde
