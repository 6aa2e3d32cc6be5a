#pragma once
// A reusable visual effect. An effect template's root carries an FX; playing an instance takes a
// copy from the pools, places it at the spawner and plays it: the "Play" trigger of its
// animator, its particle systems, its sound, named animator triggers elsewhere in the scene, a
// camera shake and a vibration. Instances usually carry a DelayedDestroy that gives them back.
//
//   FX* fx = FX::TryPlayInstance(&explosionTemplate, &grenadeObject);    // null template: null
//   FX::TryPlayInstance(&bloodTemplate, &hitPoint, &zombieObject);       // follows the zombie
//
// - Without a spawner the template's default container (FXTemplate) is the spawner; without
//   another parent the spawner is the parent. With neither, the copy is a root at the
//   template's stored pose (FXTemplate; the origin for a plain template).
// - A template whose copy has no FX is still placed (its own components play it); the call
//   then returns null.
// - A missing particle system in `particlesArray` warns with the object's name and the others
//   still play; an effect with no particle system at all warns once and plays the rest.
#include "engine/anim/Animator.h"
#include "engine/data/Record.h"
#include "engine/data/TemplateRefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/toolkit/audio/SFX.h"
#include "game/toolkit/fx/FXAnimatorTrigger.h"
#include "game/toolkit/fx/FXCamShakeDef.h"
#include "game/toolkit/pooling/ObjectTemplate.h"
#include "game/toolkit/vibration/VibrationType.h"

#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>
#include <vector>

namespace VARN::Toolkit {

using VibrationType = VARN::Toolkit::Vibration::VibrationType;

// An effect template with the container its copies go under when the caller gives no spawner.
class FXTemplate : public Pooling::ObjectTemplate {
public:
    using Pooling::ObjectTemplate::ObjectTemplate;
    engine::Handle<engine::GameObject> defaultSpawningCont;
    // Where a copy with neither spawner nor parent stands (the template's own root pose).
    glm::vec3 storedPosition{0.0f};
    glm::quat storedRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class FX : public engine::Component {
public:
    // Plays a copy of `fx`; null when `fx` is null or nothing could be built.
    static FX* TryPlayInstance(const Pooling::ObjectTemplate* fx, engine::GameObject* spawnerObj = nullptr,
                               engine::GameObject* otherParent = nullptr);
    // The same for a template that is there.
    static FX* PlayInstance(const Pooling::ObjectTemplate& fx, engine::GameObject* spawnerObj = nullptr,
                            engine::GameObject* otherParent = nullptr);

    // Plays this copy where it stands.
    void PlayThis();
    void PlayParticles();
    void StopParticles();

    // ---- Authored fields ----------------------------------------------------------------
    engine::data::ComponentRef<engine::anim::Animator> animator;
    std::vector<engine::data::ComponentRef<engine::render::ParticleSystem>> particlesArray;
    std::optional<Audio::SFX> soundFx; // played under the effect's object
    std::vector<FXAnimatorTrigger::TriggerData> animatorTriggers;
    std::optional<FXCamShakeDef> camShakeDef;
    std::string camShakeTargetId;
    bool vibrate = false;
    VibrationType vibrationType = VibrationType::SMALL;

    // The sound instance of the last play (null once it ended, or when nothing played).
    Audio::SFXInstance* SfxInstance() const { return sfxInstance_.Get(); }

private:
    engine::Handle<Audio::SFXInstance> sfxInstance_;
};
template <class V> void visit(FX& r, V& v) {
    v("animator", r.animator);
    v("particlesArray", r.particlesArray);
    v("animatorTriggers", r.animatorTriggers);
    v("camShakeDef", r.camShakeDef);
    v("camShakeTargetId", r.camShakeTargetId);
    v("vibrate", r.vibrate);
    v("vibrationType", r.vibrationType);
}

} // namespace VARN::Toolkit
