/*
 * Solves a three-joint chain with the law of cosines. The target distance is clamped to what the
 * bones can span, a bend direction is picked from the current elbow and the hint, and the new
 * elbow and tip positions follow from these. Two shortest-arc rotations then carry the old bones
 * onto the new ones. The pose data is written only after the last early return, which is what
 * leaves a rejected chain unchanged.
 */
#include "engine/anim/TwoBoneIK.h"

#include "engine/anim/Motion.h"
#include "engine/log/WarnOnce.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

namespace {
bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Any unit vector perpendicular to `v` (unit).
glm::vec3 Perpendicular(const glm::vec3& v) {
    // The cross product vanishes for parallel vectors, so a mostly vertical `v` is paired with X
    // instead of Y.
    glm::vec3 p = glm::cross(v, std::abs(v.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
    return glm::normalize(p);
}
} // namespace

bool SolveTwoBoneIK(TwoBoneIKData& d) {
    // Infinities are refused as well for positions and rotations. Weights need only a NaN test
    // because they are clamped later, and the hint is checked only when used.
    if (!Finite(d.root.position) || !Finite(d.mid.position) || !Finite(d.tip.position) ||
        !Finite(d.target.position) || !Finite(d.target.rotation) || !Finite(d.root.rotation) ||
        !Finite(d.mid.rotation) || !Finite(d.tip.rotation) || (d.hasHint && !Finite(d.hint)) ||
        std::isnan(d.positionWeight) || std::isnan(d.rotationWeight) || std::isnan(d.hintWeight)) {
        WarnOnce("TwoBoneIK", "NaN input ignored");
        return false;
    }
    const glm::vec3 a = d.root.position, b = d.mid.position, c = d.tip.position;
    const float lab = glm::length(b - a), lbc = glm::length(c - b);
    // Bone lengths are divisors further on, and a zero-length bone has no direction to rotate.
    if (lab < 1e-6f || lbc < 1e-6f) {
        return false;
    }
    // At weight 0 the goal is the current tip, so the tip stays in place though the hint may still
    // swing the elbow.
    const glm::vec3 target = glm::mix(c, d.target.position, std::clamp(d.positionWeight, 0.0f, 1.0f));
    glm::vec3 toTarget = target - a;
    float lat = glm::length(toTarget);
    // With the target on the root there is no direction, so the current tip direction is used; the
    // tiny offset covers a tip that is on the root too.
    const glm::vec3 dir = lat > 1e-6f ? toTarget / lat : glm::normalize(c - a + glm::vec3(1e-6f));
    // Keep a sliver of bend so the elbow plane stays defined; beyond reach the chain goes straight.
    const float minReach = std::abs(lab - lbc) + 1e-5f;
    const float maxReach = lab + lbc - 1e-5f;
    lat = std::clamp(lat, minReach, maxReach);

    // Bend direction: the elbow's current side, turned towards the hint by its weight.
    glm::vec3 bend = b - a - dir * glm::dot(b - a, dir);
    if (d.hasHint) {
        const glm::vec3 h = d.hint - a;
        glm::vec3 hintBend = h - dir * glm::dot(h, dir);
        // A hint on the root-target line defines no plane and is ignored.
        if (glm::length(hintBend) > 1e-6f) {
            const float w = std::clamp(d.hintWeight, 0.0f, 1.0f);
            const float lb = glm::length(bend);
            // Both sides are unit length so the weight blends directions, not distances. A
            // straight chain has no side of its own and takes the hint's.
            bend = glm::mix(lb > 1e-6f ? bend / lb : glm::normalize(hintBend), glm::normalize(hintBend), w);
        }
    }
    const float lb = glm::length(bend);
    // A straight chain without a usable hint, or opposite directions cancelling in the mix, leaves
    // no bend; any perpendicular will do.
    bend = lb > 1e-6f ? bend / lb : Perpendicular(dir);

    // Angle at the root between `dir` and the upper bone. With both bones and the distance at 0.3,
    // cosA is 0.09 / 0.18 = 0.5, so the elbow sits 0.15 along and about 0.26 to the side.
    const float cosA = std::clamp((lab * lab + lat * lat - lbc * lbc) / (2.0f * lab * lat), -1.0f, 1.0f);
    const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
    const glm::vec3 newMid = a + (dir * cosA + bend * sinA) * lab;
    const glm::vec3 newTip = a + dir * lat;

    const glm::quat q0 = FromToRotation(b - a, newMid - a);
    // The root's turn carries the whole chain, so q1 must start from where the tip lands after q0,
    // not from its old place.
    const glm::vec3 tipAfterRoot = a + q0 * (c - a);
    const glm::quat q1 = FromToRotation(tipAfterRoot - newMid, newTip - newMid);

    d.root.rotation = glm::normalize(q0 * d.root.rotation);
    d.mid.position = newMid;
    // The lower joints inherit the root's turn first, then the elbow's; the product applies right
    // to left.
    d.mid.rotation = glm::normalize(q1 * q0 * d.mid.rotation);
    // Placed at the original bone length so rounding can't stretch the forearm.
    d.tip.position = newMid + glm::normalize(newTip - newMid) * lbc;
    const glm::quat carried = glm::normalize(q1 * q0 * d.tip.rotation);
    d.tip.rotation =
        glm::normalize(glm::slerp(carried, d.target.rotation, std::clamp(d.rotationWeight, 0.0f, 1.0f)));
    return true;
}

} // namespace engine::anim
