#pragma once
// Shakes a camera for the picture only: just before the camera renders, its position is moved by
// the shake's offset (in the camera's own axes); just after, the offset is taken out again, so
// game code never sees a shaken camera.
//
//   auto* s = cameraObject->AddComponent<FXCamShake>();  s->id = "MainCam";
//   FXCamShake::Shake(scene, "MainCam", explosionShake);   // every enabled "MainCam" shaker
//
// - Shakes run on unscaled time, so slow motion keeps their real duration.
// - A shake started during another replaces it (new end time, new offsets).
// - Several shakers on one camera add up; each takes out only its own offset.
// - A shaker on an object without a camera warns once when enabled and never moves anything.
// - Offsets come from the scene's FXRegistry generator (seedable).
#include "engine/data/Record.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/toolkit/fx/FXCamShakeDef.h"

#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}
namespace engine::render {
class Camera;
}

namespace VARN::Toolkit {

class FXCamShake : public engine::Component {
public:
    std::string id;

    // Every enabled shaker whose id equals `targetId` starts `def`. Null def: nothing.
    static void Shake(engine::Scene& scene, std::string_view targetId, const FXCamShakeDef* def);
    // Authoring preview: shakes the shakers named by the def's targetTestId.
    static void TestShake(engine::Scene& scene, const FXCamShakeDef& def) {
        Shake(scene, def.targetTestId, &def);
    }
    // Starts a copy of `def` now (unscaled), replacing a running shake.
    void StartShake(const FXCamShakeDef& def);

    // Readable state.
    bool shaking = false;
    double shakeEndTime = 0.0;
    const FXCamShakeDef* currentDef = nullptr; // this shaker's copy of the running def
    glm::vec3 prevPos{0.0f};
    glm::vec3 shakeDelta{0.0f};
    // The world offset applied by the last pre-render (zero outside rendering).
    glm::vec3 appliedOffset() const { return applied_; }

    // What the render hooks run; public for backends without camera events and for tests.
    void OnPreRender();
    void OnPostRender();

    void OnEnable() override;
    void OnDisable() override;

private:
    // Kept by value: the effect that started the shake may be released or destroyed before it ends.
    FXCamShakeDef def_;
    engine::Handle<engine::render::Camera> camera_;
    engine::Subscription pre_, post_;
    glm::vec3 applied_{0.0f};
    bool offsetApplied_ = false;
};
template <class V> void visit(FXCamShake& r, V& v) {
    v("id", r.id);
}

} // namespace VARN::Toolkit
