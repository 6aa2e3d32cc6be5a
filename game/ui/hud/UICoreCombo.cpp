/*
 * Drives one combo type's display from a ComboController's start, increment and end events. Setup
 * moves the subscriptions to a new controller and hides the object; each handler then ignores
 * states of another combo type. A start shows the display, an increment tilts the counter,
 * rescales the container and may spawn a popping text, and an end hides it, at once or when the
 * animator reports its End state. The running_ flag links these steps: it lets an increment open a
 * combo whose start was missed, and stops a late end animation from hiding a new combo.
 */
#include "game/ui/hud/UICoreCombo.h"

#include "engine/data/Template.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ComboController.h"

#include <algorithm>
#include <cmath>

namespace horde {

void UICoreCombo::Awake() {
    random_.Seed(seed);
    // Held apart from subs_, which Setup clears, so the animator listener survives a change of
    // controller.
    if (auto* a = anim.get()) {
        animEnd_ = a->onStateEnd.Subscribe([this](const std::string& state) {
            if (state == "End") {
                EndAnimDone();
            }
        });
    }
}

void UICoreCombo::OnDestroy() {
    subs_.Clear();
    animEnd_.Reset();
}

void UICoreCombo::Setup(ComboController* combo) {
    // Dropping the old subscriptions first keeps a repeated call from handling events twice or
    // following the previous controller.
    subs_.Clear();
    running_ = false;
    if (combo != nullptr) {
        subs_ += combo->onComboStart.Subscribe(
            [this](const ComboState& s, ComboInReason r) { OnComboStart(s, r); });
        subs_ +=
            combo->onComboInc.Subscribe([this](const ComboState& s, ComboInReason r) { OnComboInc(s, r); });
        subs_ += combo->onComboEnd.Subscribe([this](const ComboState& s) { OnComboEnd(s); });
    }
    gameObject().SetActive(false);
}

void UICoreCombo::OnComboStart(const ComboState& state, ComboInReason /*reason*/) {
    if (state.def.type != comboType) {
        return;
    }
    running_ = true;
    gameObject().SetActive(true);
    if (auto* a = anim.get()) {
        a->SetTrigger("Start");
    }
    if (auto* c = multCounter.get()) {
        c->Init(state.currentCount);
    }
    UpdateScale(state.currentCount);
    ClearPopping();
}

void UICoreCombo::OnComboInc(const ComboState& state, ComboInReason reason) {
    if (state.def.type != comboType) {
        return;
    }
    if (!running_) {
        // An increment without its start (the display was set up mid-combo): start it now.
        OnComboStart(state, reason);
    }
    if (auto* a = anim.get()) {
        a->SetTrigger("Inc");
    }
    if (auto* c = multCounter.get()) {
        c->SetTargetValue(state.currentCount);
        if (auto* rt = c->GetComponent<engine::ui::RectTransform>()) {
            // With the default limits 5 and 35, a draw of 0.5 tilts the counter to 20.
            rt->rotation = counterMinRot + random_.NextFloat() * (counterMaxRot - counterMinRot);
        }
    }
    UpdateScale(state.currentCount);
    if (auto* img = imgBloodSplatter.get(); img != nullptr && !sprBloodSplatters.empty()) {
        img->sprite =
            sprBloodSplatters[static_cast<size_t>(random_.Next(static_cast<int>(sprBloodSplatters.size())))];
    }
    Pop(reason);
}

void UICoreCombo::OnComboEnd(const ComboState& state) {
    if (state.def.type != comboType) {
        return;
    }
    running_ = false;
    auto* a = anim.get();
    // Hiding normally waits for the animator's End state, so the trigger is used only when an
    // animator with that parameter sits on an active object; otherwise EndAnimDone is called
    // directly.
    if (a != nullptr && a->HasParameter("End") && gameObject().activeInHierarchy()) {
        a->SetTrigger("End");
    } else {
        EndAnimDone(); // nothing will play the end: hide now
    }
}

void UICoreCombo::EndAnimDone() {
    if (running_) {
        return; // a new combo started before the end animation finished
    }
    gameObject().SetActive(false);
}

void UICoreCombo::UpdateScale(int count) {
    engine::GameObject* cont = scaleCont.get();
    auto* rt = cont != nullptr ? cont->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (rt == nullptr) {
        return;
    }
    // With the defaults, a count of 5 gives 5 / 10 = 0.5; if the curve returns 0.5 there, the
    // scale is 1 + 0.5 x 0.5 = 1.25. A comboMax of zero or less reads the curve at 1.
    const float ratio = comboMax > 0.0f ? static_cast<float>(count) / comboMax : 1.0f;
    float s = scaleByComboCurve.Evaluate(ratio);
    // A NaN or infinite curve value counts as 0, which leaves the scale at 1.
    s = std::isfinite(s) ? std::clamp(s, 0.0f, 1.0f) : 0.0f;
    rt->scale = glm::vec2(1.0f + (scaleMax - 1.0f) * s);
}

float UICoreCombo::currentScale() const {
    engine::GameObject* cont = scaleCont.get();
    auto* rt = cont != nullptr ? cont->GetComponent<engine::ui::RectTransform>() : nullptr;
    return rt != nullptr ? rt->scale.x : 1.0f;
}

void UICoreCombo::ClearPopping() {
    for (const auto& ref : poppingConts) {
        engine::GameObject* area = ref.get();
        if (area == nullptr) {
            continue;
        }
        // Iterates over a copy, because detaching a child changes the area's own list during the
        // loop.
        for (engine::GameObject* child :
             std::vector<engine::GameObject*>(area->children().begin(), area->children().end())) {
            child->SetActive(false);
            child->SetParent(nullptr, false);
            scene().Destroy(child);
        }
    }
}

void UICoreCombo::Pop(ComboInReason reason) {
    if (library == nullptr || poppingConts.empty()) {
        return;
    }
    const auto match = std::find_if(poppingReason.begin(), poppingReason.end(),
                                    [reason](const UICoreComboReason& r) { return r.reason == reason; });
    // A reason without an entry, or whose entry has no template, pops nothing.
    if (match == poppingReason.end() || !match->popTemplate) {
        return;
    }
    engine::GameObject* area =
        poppingConts[static_cast<size_t>(random_.Next(static_cast<int>(poppingConts.size())))].get();
    auto* areaRect = area != nullptr ? area->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (areaRect == nullptr) {
        return;
    }
    engine::GameObject* pop = library->Instantiate(*match->popTemplate.get(), scene(), area);
    auto* rt = pop != nullptr ? pop->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (rt == nullptr) {
        return;
    }
    const glm::vec2 size = areaRect->rect().size();
    // Offsets are measured from the area's centre: up to 35% of its width and 50% of its height
    // either way, so a 200 wide area gives x from -70 to 70.
    const float x = (random_.NextFloat() * 2.0f - 1.0f) * 0.35f * size.x;
    const float y = (random_.NextFloat() * 2.0f - 1.0f) * 0.5f * size.y;
    rt->anchorMin = rt->anchorMax = glm::vec2(0.5f);
    rt->anchoredPosition = glm::vec2(x, y);
    rt->rotation = poppingMinRot + random_.NextFloat() * (poppingMaxRot - poppingMinRot);
}

} // namespace horde
