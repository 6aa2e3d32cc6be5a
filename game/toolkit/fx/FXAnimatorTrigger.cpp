/*
 * Delivers animator triggers by id. Targets join the scene's FXRegistry when enabled and leave it
 * when disabled, and TriggerAll compares each entry with that list, so one entry can reach several
 * targets sharing an id.
 */
#include "game/toolkit/fx/FXAnimatorTrigger.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/fx/FXRegistry.h"

namespace VARN::Toolkit {

void FXAnimatorTrigger::TriggerAll(engine::Scene& scene, std::span<const TriggerData> triggers) {
    if (triggers.empty()) {
        return;
    }
    // No registry means no target has registered yet, so there is nothing to trigger.
    const auto* reg = scene.GetSystem<FXRegistry>();
    if (!reg) {
        return;
    }
    for (const TriggerData& t : triggers) {
        // Triggering may enable or disable targets; walk by index over the live list.
        const auto& list = reg->CamAnimList();
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i]->id == t.targetId) {
                list[i]->Trigger(t.trigger);
            }
        }
    }
}

void FXAnimatorTrigger::Trigger(std::string_view trigger) {
    if (auto* a = animator.get()) {
        a->SetTrigger(trigger);
    }
}

void FXAnimatorTrigger::OnEnable() {
    // An animator that already resolves is kept.
    if (!animator) {
        animator.target =
            engine::Handle<engine::anim::Animator>::From(GetComponent<engine::anim::Animator>());
    }
    FXRegistry::Of(scene()).Add(*this);
}

void FXAnimatorTrigger::OnDisable() {
    // GetSystem is used instead of Of, so disabling never creates a registry.
    if (auto* reg = scene().GetSystem<FXRegistry>()) {
        reg->Remove(*this);
    }
}

} // namespace VARN::Toolkit
