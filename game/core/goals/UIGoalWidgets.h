/*
 * Turns the numbers a goal reports into a label and a gauge position. Init sets the reference
 * value and resets the display, and later updates rewrite the text and move only the gauge's
 * target. The goal calls Init each time it begins, so one widget can serve many goals.
 */
#pragma once
// The goal widgets' state: the texts and gauge values a canvas shows.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/core/goals/IGoalUI.h"

#include <cmath>
#include <string>

namespace horde {

// A gauge that animates toward a target; SetImmediate jumps.
struct GoalGauge {
    float value = 0.0f;
    float target = 0.0f;
    void SetImmediate(float v) { value = target = v; }
};

class UIGoalKillCount : public engine::Component, public IGoalUI {
public:
    static constexpr const char* kTypeName = "UIGoalKillCount";

    std::string imgIcon;
    std::string zombieCount; // label
    GoalGauge gauge;

    void Init(const std::string& icon, const GoalUIData& data) override {
        _count = 0;
        // Data of another type counts as a target of 0, which reads "0/0" and leaves the gauge
        // empty.
        _targetCount = std::holds_alternative<int>(data) ? std::get<int>(data) : 0;
        imgIcon = icon;
        zombieCount = Label();
        // Jumps, so a reused widget does not slide back from the last goal's value.
        gauge.SetImmediate(Ratio());
    }
    void UpdateCount(int count) {
        _count = count;
        zombieCount = Label();
        gauge.target = Ratio();
    }
    void Hide() override { gameObject().SetActive(false); }

private:
    std::string Label() const { return std::to_string(_count) + "/" + std::to_string(_targetCount); }
    // 3 kills of 15 give 0.2; the test avoids dividing by zero.
    float Ratio() const { return _targetCount > 0 ? static_cast<float>(_count) / _targetCount : 0.0f; }
    int _targetCount = 0;
    int _count = 0;
};

class UIGoalTimer : public engine::Component, public IGoalUI {
public:
    static constexpr const char* kTypeName = "UIGoalTimer";

    std::string imgIcon;
    std::string title;
    GoalGauge gauge;

    void Init(const std::string& icon, const GoalUIData& data) override {
        // Only a float is taken as a duration; an int would give 0.
        _duration = std::holds_alternative<float>(data) ? std::get<float>(data) : 0.0f;
        title = "Survivre " + Seconds(_duration) + " s";
        imgIcon = icon;
        gauge.SetImmediate(0.0f);
    }
    void UpdateTime(float remaining) {
        title = Seconds(remaining) + " s";
        // The gauge fills as time passes: 90 s left of 120 give 0.25.
        gauge.target = _duration > 0.0f ? (_duration - remaining) / _duration : 0.0f;
    }
    void Hide() override { gameObject().SetActive(false); }

private:
    static std::string Seconds(float s) {
        // Rounds to the nearest second, so 89.6 reads 90 and a last tick at -0.01 reads 0.
        const long long r = std::llround(static_cast<double>(s));
        return std::to_string(r);
    }
    float _duration = 0.0f;
};

} // namespace horde
