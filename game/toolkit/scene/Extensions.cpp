#include "game/toolkit/scene/Extensions.h"

#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"

namespace VARN::Toolkit {

bool AnimatorExtensions::ContainsParam(const engine::anim::Animator& animator, std::string_view name) {
    const auto& ctrl = animator.runtimeController();
    if (!ctrl) {
        return false;
    }
    for (const auto& p : ctrl->parameters()) {
        if (p.name == name) {
            return true;
        }
    }
    return false;
}

void ParticleSystemExtensions::SetPlaying(engine::render::ParticleSystem& ps, bool playing) {
    // Playing means emitting: a stopped system whose last particles still fly can be replayed.
    if (ps.isEmitting() && !playing) {
        ps.Stop();
    } else if (!ps.isEmitting() && playing) {
        ps.Play();
    }
}

} // namespace VARN::Toolkit
