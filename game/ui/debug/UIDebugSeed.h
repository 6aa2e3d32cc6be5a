#pragma once
// The run's seed on the debug panel: the field shows the core controller's current seed while
// it is not being edited; UpdateSeed() (its button, or the end of the edit) reads the field as
// an integer into the seed, shows it again and quits to the start. A field that is not an
// integer changes nothing (a warning) and does not quit.
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace horde {

class UIDebug;

class UIDebugSeed : public engine::Component {
public:
    engine::data::ComponentRef<engine::ui::InputField> input;
    engine::data::ComponentRef<engine::ui::Button> btnApply;
    engine::data::ComponentRef<UIDebug> debug; // whose application it asks

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override { subs_.Clear(); }
    // False when the field is not an integer.
    bool UpdateSeed();

private:
    void ShowSeed();
    engine::SubscriptionBag subs_;
    long long shown_ = 0;
    bool hasShown_ = false;
};

template <class V> void visit(UIDebugSeed& r, V& v) {
    v("input", r.input);
    v("btnApply", r.btnApply);
    v("debug", r.debug);
}

} // namespace horde
