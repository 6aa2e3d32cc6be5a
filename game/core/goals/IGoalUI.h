#pragma once
// A goal's HUD widget.
#include <string>
#include <variant>

namespace horde {

// The value a widget is initialised with: a kill target or a duration.
using GoalUIData = std::variant<std::monostate, int, float>;

class IGoalUI {
public:
    virtual ~IGoalUI() = default;
    virtual void Init(const std::string& icon, const GoalUIData& data) = 0;
    virtual void Hide() = 0;
};

} // namespace horde
