#pragma once
// Swaps a zombie's skinned renderers for a static snapshot of their current pose when it is
// far, and hides everything when it is not seen.
//
//   SetMode(HIDDEN)   skinned and static renderers off
//   SetMode(SKINNED)  skinned renderers on, static off
//   SetMode(STATIC)   bakes the pose of the last visible skinned renderer into `staticMesh` and
//                     shows it instead; retried every frame until a skinned renderer is visible
//                     (they are switched on to get there). StaticReady once shown.
// Setting the current mode again changes nothing.
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace engine::render {
class MeshRenderer;
class SkinnedMeshRenderer;
} // namespace engine::render

namespace horde {

class StaticRendererFromSkinned : public engine::Component {
public:
    enum class Mode { HIDDEN = 0, STATIC = 1, SKINNED = 2 };

    std::vector<engine::Handle<engine::render::SkinnedMeshRenderer>> skinnedRendererRef;
    engine::Handle<engine::render::MeshRenderer> staticMeshRenderer;

    bool StaticReady() const { return staticReady_; }
    Mode currentMod() const { return mode_; }
    void SetMode(Mode mode);

    void Awake() override;
    void Update() override;

private:
    bool TryConvert();
    void SetSkinned(bool on);
    void SetStatic(bool on);

    engine::render::MeshPtr staticMesh_;
    Mode mode_ = Mode::SKINNED;
    bool staticReady_ = false;
    bool running_ = false;
};

} // namespace horde
