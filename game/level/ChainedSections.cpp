/*
 * Geometry helpers for joining sections: an overlap test between two upright volumes, and the
 * placing of an exit point from two side markers.
 */
#include "game/level/ChainedSections.h"

#include "engine/scene/GameObject.h"

#include <cmath>

namespace horde {

bool SectionsBuilderAvoidIntersection::IsIntersecting(const engine::Transform& other) const {
    const glm::vec3 a = transform().position();
    const glm::vec3 b = other.position();
    const glm::vec3 sa = transform().lossyScale();
    const glm::vec3 sb = other.lossyScale();
    // Scales are taken as absolute values because mirroring makes them negative. Radii 2 and 3
    // overlap sideways at distance 4; heights 2 and 4 overlap below a difference of 3, and exactly
    // 3 does not count.
    const float horizontal = glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    const bool closeSideways = horizontal < std::fabs(sb.x) + std::fabs(sa.x);
    const bool closeInHeight = std::fabs(a.y - b.y) < (std::fabs(sb.y) + std::fabs(sa.y)) * 0.5f;
    return closeSideways && closeInHeight;
}

void HelperEnd::Awake() {
    Place();
}

void HelperEnd::Place() {
    engine::GameObject* end = endPosition.get();
    engine::GameObject* l = left.get();
    engine::GameObject* r = right.get();
    if (end == nullptr || l == nullptr || r == nullptr) {
        return;
    }
    const glm::vec3 lp = l->transform().position();
    const glm::vec3 rp = r->transform().position();
    end->transform().SetPosition((lp + rp) * 0.5f);
    // A negative x scale swaps the sides of left and right, so the difference is reversed to keep
    // the facing. A gap along +x gives a look direction of +z.
    glm::vec3 d = transform().lossyScale().x < 0.0f ? lp - rp : rp - lp;
    const float len = glm::length(d);
    d = len > 1e-5f ? d / len : glm::vec3(0.0f);
    end->transform().SetRotation(engine::LookRotation(glm::cross(d, glm::vec3(0, 1, 0))));
}

} // namespace horde
