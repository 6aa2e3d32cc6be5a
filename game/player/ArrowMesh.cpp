#include "game/player/ArrowMesh.h"

#include "engine/render/Material.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace horde {

engine::render::MeshPtr MakeArrowMesh(float length, float width, float thickness) {
    using namespace engine::render;
    const float bar = width * 0.3f;
    const float shaft = length * 0.7f;
    // Each half of the head is a bar turned 40 degrees off the axis, its outer end at the tip.
    const float angle = glm::radians(40.0f);
    const float headBar = width * 0.5f / std::sin(angle);
    std::vector<MeshPart> parts;
    parts.push_back(
        {MakeBox({bar, thickness, shaft}), glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, shaft * 0.5f})});
    for (const float side : {-1.0f, 1.0f}) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, length});
        m = glm::rotate(m, side * angle, {0.0f, 1.0f, 0.0f});
        m = glm::translate(m, {0.0f, 0.0f, -headBar * 0.5f});
        parts.push_back({MakeBox({bar, thickness, headBar}), m});
    }
    return Combine(parts, "Arrow");
}

engine::render::MaterialPtr MakeMarkerMaterial(const std::string& name, const glm::vec4& color) {
    engine::render::MaterialPtr m = engine::render::MakeMaterial(name, color);
    m->props.SetColor(engine::render::kEmissionColor, color);
    return m;
}

} // namespace horde
