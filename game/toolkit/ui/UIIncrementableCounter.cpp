/*
 * Animates an integer label toward a target. SetTargetValue records the start value and time and
 * fires the animator trigger; Update then works out the shown value from the elapsed time, not
 * from the previous frame, and SetCurrentValue formats and writes it.
 */
#include "game/toolkit/ui/UIIncrementableCounter.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/ui/TextFormat.h"

#include <algorithm>
#include <cmath>

namespace VARN::Toolkit::UI {

void UIIncrementableCounter::Awake() {
    if (text.IsNull()) {
        if (auto* t = GetComponent<engine::ui::Text>()) {
            text = t->handle<engine::ui::Text>();
        }
    }
}

double UIIncrementableCounter::Now() const {
    return scene().clock().unscaledTime();
}

std::string UIIncrementableCounter::GetFormattedValue(int64_t value) const {
    if (bigFormatterDef && bigFormatterDef->useBigNumberFormatter) {
        return BigNumberFormatter::FormatNumber(static_cast<double>(value), bigFormatterDef->args);
    }
    return std::to_string(value);
}

void UIIncrementableCounter::SetCurrentValue(int64_t value) {
    // Stored before the label is looked up, so the count advances even without a label.
    currentValue_ = value;
    engine::ui::Text* label = text.Get();
    if (!label) {
        return;
    }
    if (strFormat.empty()) {
        label->text = GetFormattedValue(value);
        return;
    }
    const std::string format = localized && localize ? localize(strFormat) : strFormat;
    const bool big = bigFormatterDef && bigFormatterDef->useBigNumberFormatter;
    const std::string shown = big ? GetFormattedValue(value) : std::to_string(value);
    label->text = FormatIndexed(format, {shown});
}

// Sets target, start and shown value together, so Update has nothing to animate and no trigger
// fires.
void UIIncrementableCounter::Init(int64_t value) {
    targetValue_ = value;
    lastTargetChangeValue_ = value;
    lastTargetChangeTime_ = Now();
    SetCurrentValue(value);
}

void UIIncrementableCounter::SetTargetValue(int64_t value) {
    // Repeating the same target must not restart the delay or fire a trigger again.
    if (value == targetValue_) {
        return;
    }
    UIAnimatorLink* a = animator.Get();
    if (value > targetValue_) {
        // The opposite trigger is reset first, so one still pending from an earlier change does
        // not play as well.
        ResetTriggerIfPresent(a, "Decrement");
        SetTriggerIfPresent(a, "Increment");
    } else {
        ResetTriggerIfPresent(a, "Increment");
        SetTriggerIfPresent(a, "Decrement");
    }
    targetValue_ = value;
    lastTargetChangeTime_ = Now();
    lastTargetChangeValue_ = currentValue_;
}

void UIIncrementableCounter::Update() {
    if (currentValue_ == targetValue_) {
        return;
    }
    const double e = Now() - lastTargetChangeTime_;
    const double d = std::max(0.0f, delay);
    const double inc = std::max(0.0f, incDuration);
    // This test also protects the division below: with a zero `incDuration`, any time past the
    // delay ends here.
    if (e >= d + inc) {
        SetCurrentValue(targetValue_);
    } else if (e >= d) {
        const long double t = std::clamp((e - d) / inc, 0.0, 1.0);
        const long double span =
            static_cast<long double>(targetValue_) - static_cast<long double>(lastTargetChangeValue_);
        // Truncation is toward zero, so both directions lag toward the start value: from 10 to 0,
        // a quarter of the way gives -2.5, cut to -2, and shows 8.
        SetCurrentValue(lastTargetChangeValue_ + static_cast<int64_t>(std::trunc(t * span)));
    }
}

} // namespace VARN::Toolkit::UI
