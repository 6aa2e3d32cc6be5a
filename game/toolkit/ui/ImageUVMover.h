#pragma once
// Scrolls the main texture of an interface image (a moving stripe, a flowing backdrop): at
// creation the image's material is copied so other images keep theirs, then every frame the
// copy's main texture offset moves by `uvSpeed` texture units per second.
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"

#include <glm/glm.hpp>

namespace VARN::Toolkit::UI {

class ImageUVMover : public engine::Component {
public:
    engine::Handle<engine::ui::Image> image;
    // The material the image draws with; null: a plain material is made.
    engine::render::MaterialPtr material;
    glm::vec2 uvSpeed{0.1f, 0.0f};
    // The private copy that scrolls (made at start).
    engine::render::MaterialPtr newMat;

    void Start() override;
    void Update() override;
};

} // namespace VARN::Toolkit::UI
