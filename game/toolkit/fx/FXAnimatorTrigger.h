#pragma once
// A named animator that effects can trigger from anywhere in the scene: an effect's
// `animatorTriggers` list names the target id and the trigger to set.
//
//   auto* t = door->AddComponent<FXAnimatorTrigger>();  t->id = "Gate";  t->animator = anim;
//   FXAnimatorTrigger::TriggerAll(scene, {{"Gate", "Open"}});   // every enabled "Gate" opens
//
// Registered in the scene's FXRegistry while enabled. A target without an animator is skipped.
#include "engine/anim/Animator.h"
#include "engine/data/Record.h"
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"

#include <span>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace VARN::Toolkit {

class FXAnimatorTrigger : public engine::Component {
public:
    struct TriggerData {
        std::string targetId;
        std::string trigger;
    };

    std::string id;
    // Null: the animator on this object, looked up when enabled.
    engine::data::ComponentRef<engine::anim::Animator> animator;

    // For each entry, sets its trigger on every enabled target whose id equals its targetId.
    static void TriggerAll(engine::Scene& scene, std::span<const TriggerData> triggers);
    // Sets `trigger` on this target's animator (nothing without one).
    void Trigger(std::string_view trigger);

    void OnEnable() override;
    void OnDisable() override;
};
template <class V> void visit(FXAnimatorTrigger::TriggerData& r, V& v) {
    v("targetId", r.targetId);
    v("trigger", r.trigger);
}
template <class V> void visit(FXAnimatorTrigger& r, V& v) {
    v("id", r.id);
    v("animator", r.animator);
}

} // namespace VARN::Toolkit
