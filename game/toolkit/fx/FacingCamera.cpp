#include "game/toolkit/fx/FacingCamera.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace VARN::Toolkit {

bool FacingCamera::Face() {
    const auto* world = scene().GetSystem<engine::render::RenderWorld>();
    const engine::render::Camera* cam = world ? world->mainCamera() : nullptr;
    if (!cam) {
        return false;
    }
    // Looking at (position + camera forward) is looking along the camera's forward.
    const engine::Transform& c = cam->transform();
    transform().SetRotation(engine::LookRotation(c.forward(), c.up()));
    return true;
}

} // namespace VARN::Toolkit
