/*
 * Guards a light's settings and keeps it in the scene's RenderWorld from OnEnable to OnDisable. A
 * refused value leaves the old one in place.
 */
#include "engine/render/Light.h"

#include "engine/log/WarnOnce.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace engine::render {

void Light::SetColor(const glm::vec3& c) {
    // One bad component refuses the whole colour, and infinity counts as bad too.
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) {
        WarnOnce("Light", "NaN colour ignored");
        return;
    }
    def_.color = c;
}

void Light::SetIntensity(float i) {
    if (!std::isfinite(i) || i < 0.0f) {
        WarnOnce("Light", "bad intensity ignored");
        return;
    }
    def_.intensity = i;
}

void Light::SetRange(float r) {
    // Zero is refused here, while SetIntensity accepts it.
    if (!std::isfinite(r) || r <= 0.0f) {
        WarnOnce("Light", "bad range ignored");
        return;
    }
    def_.range = r;
}

glm::vec3 Light::direction() const {
    return transform().forward();
}

void Light::OnEnable() {
    RenderWorld::Of(scene()).Add(*this);
}
void Light::OnDisable() {
    RenderWorld::Of(scene()).Remove(*this);
}

} // namespace engine::render
