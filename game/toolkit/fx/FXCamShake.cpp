/*
 * Offsets a camera around its render to show a shake. Shake finds shakers by id in FXRegistry, and
 * StartShake copies the definition and draws the random offsets. OnPreRender then adds the
 * curve-scaled offset and OnPostRender subtracts it, with offsetApplied_ keeping the two paired.
 */
#include "game/toolkit/fx/FXCamShake.h"

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/fx/FXRegistry.h"
#include "game/toolkit/random/RandomExtensions.h"

namespace VARN::Toolkit {

void FXCamShake::Shake(engine::Scene& scene, std::string_view targetId, const FXCamShakeDef* def) {
    if (!def) {
        return;
    }
    auto* reg = scene.GetSystem<FXRegistry>();
    if (!reg) {
        return;
    }
    const auto& list = reg->CamShakeList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->id == targetId) {
            list[i]->StartShake(*def);
        }
    }
}

void FXCamShake::StartShake(const FXCamShakeDef& def) {
    Random& rng = FXRegistry::Of(scene()).random();
    shaking = true;
    // currentDef points at def_, so a caller may pass the running definition back in to restart
    // it; no copy is needed then.
    if (&def != &def_) {
        def_ = def; // reuses the curves' storage once warm
    }
    currentDef = &def_;
    const FXCamShakeDef& d = def_;
    shakeEndTime = scene().clock().unscaledTime() + d.shakeDuration;
    for (int axis = 0; axis < 3; ++axis) {
        shakeDelta[axis] = RandomExtensions::MinMax(rng, d.shakeDeltaMin[axis], d.shakeDeltaMax[axis]);
    }
    const bool mirror[3] = {d.randomMirrorX, d.randomMirrorY, d.randomMirrorZ};
    for (int axis = 0; axis < 3; ++axis) {
        // The random number is drawn only for axes with mirroring on, so changing a flag shifts
        // the later draws of a seeded sequence.
        if (mirror[axis] && rng.NextDouble() >= 0.5) {
            shakeDelta[axis] = -shakeDelta[axis];
        }
    }
}

void FXCamShake::OnPreRender() {
    // A second pre-render before the matching post-render is ignored; adding twice would leave one
    // offset behind.
    if (!shaking || !currentDef || offsetApplied_) {
        return;
    }
    engine::Transform& t = transform();
    prevPos = t.position();
    const double now = scene().clock().unscaledTime();
    const FXCamShakeDef& d = *currentDef;
    // A zero duration reads as a finished shake instead of dividing by zero.
    const float time =
        d.shakeDuration > 0.0f ? static_cast<float>(1.0 - (shakeEndTime - now) / d.shakeDuration) : 1.0f;
    // time goes from 0 at the start to 1 at shakeEndTime: with a duration of 0.3 and 0.2 seconds
    // left, it is 1 - 0.2 / 0.3, about 0.33.
    const float g = d.globalShakeCurve.Evaluate(time);
    const glm::vec3 local{shakeDelta.x * g * d.xShakeCurve.Evaluate(time),
                          shakeDelta.y * g * d.yShakeCurve.Evaluate(time),
                          shakeDelta.z * g * d.zShakeCurve.Evaluate(time)};
    // Rotating the offset turns camera axes into world axes. The result is stored so that exactly
    // this vector is removed later, even if the camera turns meanwhile.
    applied_ = t.rotation() * local;
    offsetApplied_ = true;
    t.SetPosition(prevPos + applied_);
}

void FXCamShake::OnPostRender() {
    if (offsetApplied_) {
        // Taking out only this shaker's offset keeps other shakers on the camera correct
        // whatever order the hooks run in.
        engine::Transform& t = transform();
        t.SetPosition(t.position() - applied_);
        applied_ = glm::vec3(0.0f);
        offsetApplied_ = false;
    }
    // The end is checked after the offset is removed, so the last frame is restored too.
    if (shaking && scene().clock().unscaledTime() > shakeEndTime) {
        shaking = false;
    }
}

void FXCamShake::OnEnable() {
    auto* cam = GetComponent<engine::render::Camera>();
    camera_ = engine::Handle<engine::render::Camera>::From(cam);
    if (!cam) {
        engine::Log::Warning("FXCamShake \"" + id + "\" on " + gameObject().name() +
                             " has no camera to shake");
    } else {
        // Both callbacks capture this, so OnDisable must reset the subscriptions.
        pre_ = cam->onPreRender.Subscribe([this] { OnPreRender(); });
        post_ = cam->onPostRender.Subscribe([this] { OnPostRender(); });
    }
    FXRegistry::Of(scene()).Add(*this);
}

void FXCamShake::OnDisable() {
    // Never leave the camera displaced.
    if (offsetApplied_) {
        OnPostRender();
    }
    pre_.Reset();
    post_.Reset();
    if (auto* reg = scene().GetSystem<FXRegistry>()) {
        reg->Remove(*this);
    }
}

} // namespace VARN::Toolkit
