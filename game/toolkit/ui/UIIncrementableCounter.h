#pragma once
// A number label that counts toward its target over time (interface time, not slowed by
// bullet time).
//
//   counter->Init(0);                 // shows 0 at once
//   counter->SetTargetValue(250);     // after `delay` s, counts up to 250 in `incDuration` s
//
// Every frame while the shown value differs from the target: before `delay` nothing moves;
// then the value goes linearly from the value shown at the last target change to the target,
// truncated to an integer; after `delay + incDuration` the target is shown. Changing the
// target again restarts the count from the value shown at that moment. The animator gets
// "Increment" for a rise and "Decrement" for a fall.
//
// Text: without `strFormat`, the formatted value; with it, the format (localized through
// `localize` when `localized`) with {0} = the value (big-number formatted when enabled).
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/toolkit/ui/BigNumberFormatter.h"
#include "game/toolkit/ui/UIAnimatorLink.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace VARN::Toolkit::UI {

class UIIncrementableCounter : public engine::Component {
public:
    float delay = 0.0f;
    float incDuration = 0.1f;
    engine::Handle<UIAnimatorLink> animator;
    engine::Handle<engine::ui::Text> text;
    bool localized = false;
    std::string strFormat; // empty: none
    std::optional<BigNumberFormatterDef> bigFormatterDef;
    // Translates a format key when `localized` (the localization service installs it); unset:
    // the format is used as written.
    std::function<std::string(const std::string&)> localize;

    void Awake() override;
    void Update() override;

    // Shows `value` at once and makes it the target.
    void Init(int64_t value);
    void SetCurrentValue(int64_t value);
    void SetTargetValue(int64_t value);
    std::string GetFormattedValue(int64_t value) const;

    int64_t currentValue() const { return currentValue_; }
    int64_t targetValue() const { return targetValue_; }
    double lastTargetChangeTime() const { return lastTargetChangeTime_; }
    int64_t lastTargetChangeValue() const { return lastTargetChangeValue_; }

private:
    double Now() const;
    int64_t targetValue_ = 0;
    int64_t currentValue_ = 0;
    double lastTargetChangeTime_ = 0.0;
    int64_t lastTargetChangeValue_ = 0;
};

} // namespace VARN::Toolkit::UI
