#include "game/zombies/ZombieIndicatorGroups.h"

#include <algorithm>
#include <cmath>

namespace horde {

namespace {
glm::vec2 NormalizedOrZero(const glm::vec2& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : glm::vec2(0.0f);
}
} // namespace

glm::vec2 DirectionOnScreenPlane(const glm::vec3& localOffset) {
    return NormalizedOrZero({localOffset.x, localOffset.z});
}

float AngleBetween(const glm::vec2& a, const glm::vec2& b) {
    const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    // Returning 0 means a zero direction counts as close to any other, so with a positive angle it
    // joins the group being formed.
    if (denom < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the cosine slightly past 1, where acos gives NaN.
    const float c = std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

void GroupDirections(std::vector<ZombieDirection>& entries, float groupingAngle,
                     std::vector<ZombieDirection>& out) {
    out.clear();
    // Each pass removes at least the reference, so the loop ends. With directions at 0, 10 and 20
    // degrees and an angle of 15, the first two merge and 20 stays alone, because it is compared
    // with the reference and not with its neighbour.
    while (!entries.empty()) {
        const glm::vec2 reference = entries.front().direction;
        glm::vec2 sum(0.0f);
        float distanceSum = 0.0f;
        int count = 0;
        // Stable partition: the group's members leave, the rest keep their order.
        size_t kept = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            // The reference always joins its own group, whatever the angle setting.
            if (i == 0 || AngleBetween(reference, entries[i].direction) < groupingAngle) {
                sum += entries[i].direction;
                distanceSum += entries[i].distance;
                ++count;
            } else {
                // kept never exceeds i, so this overwrites only entries already read.
                entries[kept++] = entries[i];
            }
        }
        entries.resize(kept);
        out.push_back({NormalizedOrZero(sum), distanceSum / static_cast<float>(count)});
    }
}

IndicatorArrowPlacement PlaceArrow(const ZombieDirection& group, float detectionRadius, int width, int height,
                                   const ArrowLook& look) {
    const int halfW = width / 2;
    const int halfH = height / 2;
    const int quarterH = height / 4;
    const glm::vec2 d = NormalizedOrZero(group.direction);

    IndicatorArrowPlacement a;
    const float x = static_cast<float>(halfW) + d.x * static_cast<float>(quarterH);
    a.position.x = std::clamp(x, 50.0f, std::max(50.0f, static_cast<float>(width - 50)));
    const float rawY = static_cast<float>(halfH) - std::abs(d.y) * static_cast<float>(quarterH);
    a.position.y = rawY < 50.0f ? 50.0f : std::min(rawY, static_cast<float>(halfH - 10));

    const glm::vec2 fromCentre = a.position - glm::vec2(static_cast<float>(halfW), static_cast<float>(halfH));
    a.rotationDegrees = glm::degrees(std::atan2(fromCentre.y, fromCentre.x)) - 90.0f;

    const float closeness =
        detectionRadius > 0.0f ? std::clamp(1.0f - group.distance / detectionRadius, 0.0f, 1.0f) : 0.0f;
    const float scale = look.minScale + closeness * (look.maxScale - look.minScale);
    a.size = look.baseSize * scale;
    return a;
}

} // namespace horde
