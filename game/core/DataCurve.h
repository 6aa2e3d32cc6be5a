#pragma once
// A step curve turning an accumulated amount (experience) into a level.
//
//   DataCurve c{{10, 20}, 2.0f};   // steps 10, 20, then 40, 80... (each past the end x2)
//   c.Evaluate(35) == 2.125f;      // two whole steps, then 5 of the third (40)
//
// The integer part of Evaluate is the number of whole steps covered, the fraction the progress
// in the next one. An empty list, or a last step of 0, saturates at the number of steps.
// A NaN amount evaluates to 0; an infinite one to the level where the steps stop growing.
#include <vector>

namespace horde {

struct DataCurve {
    std::vector<int> steps;
    float infiniteStepsMultiplier = 1.0f;

    float Evaluate(float x) const;
    // Sum of the steps 0..index (steps past the end extrapolated); 0 for an empty list.
    float GetStepCumul(int index) const;
    // The amount of step `index` alone; 0 for an empty list.
    float GetStepNoCumul(int index) const;
};
template <class V> void visit(DataCurve& r, V& v) {
    v("steps", r.steps);
    v("infiniteStepsMultiplier", r.infiniteStepsMultiplier);
}

} // namespace horde
