#pragma once
// Stand-ins for the effects and vibration services, and a trigger-only animator controller.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "game/health/DamageableServices.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace horde::test {

using namespace VARN::Damageable;

// A controller with one idle state and a trigger parameter per name.
inline engine::anim::AnimatorControllerPtr TriggerController(std::initializer_list<const char*> triggers) {
    engine::anim::AnimatorControllerDef def;
    def.name = "Triggers";
    for (const char* t : triggers) {
        def.parameters.push_back({t, engine::anim::AnimatorParameterType::Trigger, 0.0f});
    }
    engine::anim::AnimatorLayerDef layer;
    layer.name = "Base";
    layer.states.push_back({"Idle", "", 1.0f, ""});
    def.layers.push_back(layer);
    engine::data::LoadErrors errors;
    return engine::anim::AnimatorController::Create(def, "test", errors);
}

struct FakeFxPlayer : DamageableFxPlayer {
    struct Played {
        const VARN::Toolkit::Pooling::ObjectTemplate* fx;
        engine::GameObject* spawner;
        engine::GameObject* parent;
    };
    std::vector<Played> played;
    void TryPlayInstance(const VARN::Toolkit::Pooling::ObjectTemplate* fx, engine::GameObject& spawner,
                         engine::GameObject* otherParent) override {
        played.push_back({fx, &spawner, otherParent});
    }
};

struct FakeVibrator : DamageableVibrationService {
    std::vector<VibrationType> requests;
    void Vibrate(VibrationType type) override { requests.push_back(type); }
};

// Shows what a player would read: the format with its number.
struct FakeCounter : DamageableCounterView {
    std::string format;
    int shown = 0, target = 0;
    void SetFormat(std::string f) override { format = std::move(f); }
    void Init(int v) override { shown = target = v; }
    void SetTarget(int v) override { target = v; }
    std::string Text() const {
        std::string t = format.empty() ? "{0}" : format;
        return t.replace(t.find("{0}"), 3, std::to_string(shown));
    }
};

struct FakeGauge : DamageableGaugeView {
    float shown = -1.0f, target = -1.0f;
    void ResetTo(float r) override { shown = target = r; }
    void SetTarget(float r) override { target = r; }
};

} // namespace horde::test
