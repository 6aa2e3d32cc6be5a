#pragma once
// The combo display of one combo type: a multiplier counter that grows with the count, a blood
// splatter, and a popping text for each increment reason that has a template.
//
//   display->Setup(combo);   // the in-game screen, for each new player; hidden until a combo starts
//
// Start: shown, "Start", counter at the count, popping areas cleared. Increment: "Inc", the
// counter counts to the new value, the counter tilts to a random angle in
// [counterMinRot, counterMaxRot], a random splatter, the reason's popping text at a random place
// of a random area. Scale: 1 + (scaleMax - 1) x scaleByComboCurve(count / comboMax), clamped to
// 0..1. End: "End"; the end state's finish (EndAnimDone) hides the display. A combo that starts
// again before that keeps the display; without an "End" state the display hides at once.
// Random choices come from the display's own generator (`seed`), not the game's.
#include "engine/data/TemplateRefs.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "game/core/AnimationCurve.h"
#include "game/core/ComboDef.h"
#include "game/toolkit/random/Random.h"
#include "game/toolkit/ui/UIIncrementableCounter.h"
#include "game/toolkit/ui/UITweenAnimator.h"

#include <string>
#include <vector>

namespace engine::data {
class TemplateLibrary;
}

namespace horde {

class ComboController;
struct ComboState;

struct UICoreComboReason {
    ComboInReason reason = ComboInReason::UNKNOWN;
    engine::data::TemplateRef popTemplate;
};
template <class V> void visit(UICoreComboReason& r, V& v) {
    v("reason", r.reason);
    v("template", r.popTemplate);
}

class UICoreCombo : public engine::Component {
public:
    ComboType comboType = ComboType::GENERIC_COMBO;
    engine::data::ComponentRef<VARN::Toolkit::UI::UITweenAnimator> anim;
    engine::data::ComponentRef<VARN::Toolkit::UI::UIIncrementableCounter> multCounter;
    engine::data::ComponentRef<engine::ui::Image> imgBloodSplatter;
    std::vector<std::string> sprBloodSplatters;
    engine::data::ObjectRef scaleCont;
    AnimationCurve scaleByComboCurve;
    float scaleMax = 1.5f;
    float comboMax = 10.0f;
    float counterMinRot = 5.0f;
    float counterMaxRot = 35.0f;
    float poppingMinRot = -5.0f;
    float poppingMaxRot = 5.0f;
    std::vector<engine::data::ObjectRef> poppingConts;
    std::vector<UICoreComboReason> poppingReason;
    uint64_t seed = 1;
    const engine::data::TemplateLibrary* library = nullptr;

    void Awake() override;
    void OnDestroy() override;
    // Follows that combo counter (null: none); hides the display.
    void Setup(ComboController* combo);

    void OnComboStart(const ComboState& state, ComboInReason reason);
    void OnComboInc(const ComboState& state, ComboInReason reason);
    void OnComboEnd(const ComboState& state);
    // The end animation finished.
    void EndAnimDone();

    bool running() const { return running_; }
    float currentScale() const;

private:
    void UpdateScale(int count);
    void ClearPopping();
    void Pop(ComboInReason reason);

    VARN::Toolkit::Random random_{1};
    engine::SubscriptionBag subs_;
    engine::Subscription animEnd_;
    bool running_ = false;
};

template <class V> void visit(UICoreCombo& r, V& v) {
    v("comboType", r.comboType);
    v("anim", r.anim);
    v("multCounter", r.multCounter);
    v("imgBloodSplatter", r.imgBloodSplatter);
    v("sprBloodSplatters", r.sprBloodSplatters);
    v("scaleCont", r.scaleCont);
    v("scaleByComboCurve", r.scaleByComboCurve);
    v("scaleMax", r.scaleMax);
    v("comboMax", r.comboMax);
    v("counterMinRot", r.counterMinRot);
    v("counterMaxRot", r.counterMaxRot);
    v("poppingMinRot", r.poppingMinRot);
    v("poppingMaxRot", r.poppingMaxRot);
    v("poppingConts", r.poppingConts);
    v("poppingReason", r.poppingReason);
    v("seed", r.seed);
}

} // namespace horde
