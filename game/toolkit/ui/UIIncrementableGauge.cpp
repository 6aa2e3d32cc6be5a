#include "game/toolkit/ui/UIIncrementableGauge.h"

#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace VARN::Toolkit::UI {

namespace {
// A gauge fill: non-finite values read as empty.
float ClampFinite01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
float MoveTowards(float from, float to, float step) {
    if (std::fabs(to - from) <= step) {
        return to;
    }
    return from + (to > from ? step : -step);
}
} // namespace

void UIIncrementableGauge::Awake() {
    if (gaugeImage.IsNull()) {
        gaugeImage = engine::Handle<engine::ui::Image>::From(GetComponent<engine::ui::Image>());
    }
    const engine::ui::Image* image = gaugeImage.Get();
    if (gaugeRect.IsNull() && (image == nullptr || image->fillMethod == engine::ui::FillMethod::None)) {
        gaugeRect =
            engine::Handle<engine::ui::RectTransform>::From(GetComponent<engine::ui::RectTransform>());
    }
}

void UIIncrementableGauge::SetRawValue(float value) {
    currentValue_ = std::isfinite(value) ? value : 0.0f;
    float shown = ClampFinite01(currentValue_);
    if (targetValue_ > 0.0f) {
        shown = std::max(shown, minRatioValue);
    }
    if (engine::ui::RectTransform* r = gaugeRect.Get()) {
        if (x) {
            r->anchorMax.x = shown;
        }
        if (y) {
            r->anchorMax.y = shown;
        }
    }
    if (engine::ui::Image* img = gaugeImage.Get()) {
        img->fillAmount = shown * imageMaxFillRatio;
    }
}

void UIIncrementableGauge::SetTargetValue(float value, int level) {
    targetValue_ = ClampFinite01(value);
    targetLevel_ = level;
}

void UIIncrementableGauge::QuickResetToLevel(int level, float value) {
    currentLevel_ = targetLevel_ = level;
    targetValue_ = ClampFinite01(value);
    SetRawValue(targetValue_);
}

void UIIncrementableGauge::Update() {
    if (live_) {
        Step(scene().clock().unscaledDeltaTime());
    }
}

void UIIncrementableGauge::Step(float dt) {
    // Written as a negation so that a NaN is rejected too.
    if (!(dt > 0.0f)) {
        return;
    }
    if (currentLevel_ < targetLevel_) {
        const float v =
            smoothLevelUp ? MoveTowards(currentValue_, 1.0f, std::max(0.0f, levelincSpeed) * dt) : 1.0f;
        // At most one level passes per call and leftover movement is dropped: from 0.9 with a step
        // of 0.25 the next level starts at 0, not 0.15.
        if (v >= 1.0f) {
            ++currentLevel_;
            SetRawValue(0.0f);
        } else {
            SetRawValue(v);
        }
        return;
    }
    if (currentLevel_ > targetLevel_) {
        const float v =
            smoothLevelDown ? MoveTowards(currentValue_, 0.0f, std::max(0.0f, levelincSpeed) * dt) : 0.0f;
        if (v <= 0.0f) {
            --currentLevel_;
            // Going down, the lower level is entered full and drains from there.
            SetRawValue(1.0f);
        } else {
            SetRawValue(v);
        }
        return;
    }
    if (currentValue_ != targetValue_) {
        // Negative speeds count as zero, so the bar stands still instead of moving away from its
        // target.
        const float speed = targetValue_ > currentValue_ ? incSpeed : decSpeed;
        SetRawValue(MoveTowards(currentValue_, targetValue_, std::max(0.0f, speed) * dt));
    }
}

} // namespace VARN::Toolkit::UI
