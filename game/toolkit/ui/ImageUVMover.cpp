/*
 * Start builds a private material, a clone of `material` or a plain "Unlit" one, and Update
 * advances that material's main texture offset every frame. Until Start has made it, Update does
 * nothing.
 */
#include "game/toolkit/ui/ImageUVMover.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace VARN::Toolkit::UI {

void ImageUVMover::Start() {
    if (!image.Get()) {
        image = engine::Handle<engine::ui::Image>::From(GetComponent<engine::ui::Image>());
    }
    const std::string name = gameObject().name() + " (UV)";
    newMat = material ? material->Clone(name) : std::make_shared<engine::render::Material>(name, "Unlit");
}

void ImageUVMover::Update() {
    if (!newMat) {
        return;
    }
    const glm::vec2 offset = newMat->props.GetTexture(engine::render::kMainTex).offset;
    // Scaling by the frame time makes the speed independent of frame rate: at 0.1 the offset grows
    // by 0.1 in a second.
    newMat->props.SetTextureOffset(engine::render::kMainTex, offset + uvSpeed * scene().clock().deltaTime());
}

} // namespace VARN::Toolkit::UI
