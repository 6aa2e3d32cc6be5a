#pragma once
// A bar that fills toward a target ratio, across levels (an XP bar that fills, wraps to the
// next level and fills again). Runs on interface time.
//
//   gauge->QuickResetToLevel(2, 0.5f);      // level 2, half full, at once
//   gauge->SetTargetValue(0.25f, 4);        // fills to 1, level 3 from 0, fills, level 4, to 0.25
//
// The shown ratio drives the rectangle's anchor maximum on the axes `x` / `y` and the image's
// fill (times `imageMaxFillRatio`); while the target is above 0 it is at least `minRatioValue`.
// Level changes move one level at a time at `levelincSpeed` (jumping when the matching smooth
// flag is off); within a level the value moves at `incSpeed` up and `decSpeed` down, in
// fractions of the gauge per second, never overshooting. StopUpdateLive() freezes it.
// Without a `gaugeImage` the gauge fills its own object's image; without a `gaugeRect` it
// stretches its own rectangle when that image fills no way (or there is no image), so an
// authored gauge works from its template alone.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace VARN::Toolkit::UI {

class UIIncrementableGauge : public engine::Component {
public:
    float incSpeed = 1.0f;
    float decSpeed = 1.0f;
    float levelincSpeed = 1.0f;
    engine::Handle<engine::ui::RectTransform> gaugeRect;
    engine::Handle<engine::ui::Image> gaugeImage;
    float imageMaxFillRatio = 1.0f;
    bool x = true;
    bool y = false;
    bool smoothLevelUp = true;
    bool smoothLevelDown = true;
    float minRatioValue = 0.0f;

    void Awake() override;
    void Update() override;

    void SetTargetValue(float value, int level);
    void QuickResetToLevel(int level, float value);
    void SetRawValue(float value);
    void StartUpdateLive() { live_ = true; }
    void StopUpdateLive() { live_ = false; }
    // One frame of movement over `dt` seconds (Update passes the unscaled frame time).
    void Step(float dt);

    float CurrentValue() const { return currentValue_; }
    float targetValue() const { return targetValue_; }
    int currentLevel() const { return currentLevel_; }
    int targetLevel() const { return targetLevel_; }

private:
    float currentValue_ = 0.0f;
    float targetValue_ = 0.0f;
    int currentLevel_ = 0;
    int targetLevel_ = 0;
    bool live_ = true;
};

} // namespace VARN::Toolkit::UI
