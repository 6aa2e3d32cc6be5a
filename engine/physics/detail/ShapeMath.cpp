/*
 * Reduces a collider to a world-size ShapeGeometry and runs ray and closest-point math on plain
 * positions, radii and half sizes. ComputeGeometry is the gate: it scales the sizes and rejects
 * shapes whose numbers the later math could not handle. CapsuleSegment then turns a capsule's axis
 * and half height into the two end points that RayCapsule takes. RayCapsule builds on
 * ClosestOnSegment and RaySphere. The functions share no state, and the ray tests write `t` and
 * `n` only when they return true.
 */
#include "engine/physics/detail/ShapeMath.h"

#include "engine/physics/CharacterController.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

namespace {
// Just under the largest float (about 3.4e38), so RayBox can start from a practically unbounded
// interval.
constexpr float kHuge = 3.0e38f;

bool Positive(float f) {
    return std::isfinite(f) && f > 0.0f;
}
float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}
} // namespace

// Writes `out` before checking it, so after a false return it holds rejected or half-filled
// values. Fields that don't belong to the shape keep what the caller had in them. The controller
// test comes first because its sizes come from its def and skip the scaling below.
bool ComputeGeometry(const Collider& c, ShapeGeometry& out, const char*& why) {
    why = nullptr;
    out.shape = c.shape();
    if (const auto* cc = dynamic_cast<const CharacterController*>(&c)) {
        // Controllers ignore scale: the player's capsule is tuned in metres.
        const auto& d = cc->def();
        out.shape = ColliderShape::Capsule;
        out.offset = d.center;
        out.radius = d.radius;
        out.axis = 1;
        // Height 2 and radius 0.5 give 0.5. Height 0.8 gives -0.1, clamped to 0, which leaves a
        // plain sphere. A NaN height also comes out as 0, so the check below tests the height
        // itself.
        out.halfHeight = std::max(0.0f, d.height * 0.5f - d.radius);
        if (!Positive(d.radius) || !std::isfinite(d.height) || !Finite(d.center)) {
            why = "non-positive or non-finite size";
            return false;
        }
        return true;
    }
    const glm::vec3 s = c.transform().lossyScale();
    out.scale = s;
    out.offset = c.center() * s;
    if (!Finite(s) || !Finite(out.offset)) {
        why = "non-finite scale or centre";
        return false;
    }
    switch (c.shape()) {
    case ColliderShape::Box: {
        const auto& box = static_cast<const BoxCollider&>(c);
        // A mirrored scale is allowed: size 2 at scale -3 gives half extent 3. A zero scale gives
        // 0 and is rejected.
        out.halfExtents = glm::abs(box.size() * s) * 0.5f;
        if (!Positive(out.halfExtents.x) || !Positive(out.halfExtents.y) || !Positive(out.halfExtents.z)) {
            why = "zero, negative or non-finite size";
            return false;
        }
        return true;
    }
    case ColliderShape::Sphere: {
        const auto& sph = static_cast<const SphereCollider&>(c);
        // A sphere can't become an ellipsoid, so the largest axis scale wins: radius 0.5 at scale
        // (1, -3, 2) gives 1.5.
        out.radius = sph.radius() * std::max(MaxAbs(s.x, s.y), std::fabs(s.z));
        if (!Positive(sph.radius()) || !Positive(out.radius)) {
            why = "zero, negative or non-finite radius";
            return false;
        }
        return true;
    }
    case ColliderShape::Capsule: {
        const auto& cap = static_cast<const CapsuleCollider&>(c);
        out.axis = cap.direction();
        // direction() must be 0, 1 or 2, since it indexes the scale. Length follows the scale
        // along the axis, radius the larger of the other two. Axis 1, scale (2, 3, 1), radius 0.5
        // and height 2 give radius 1, height 6 and half height 3 - 1 = 2.
        const float along = std::fabs(s[out.axis]);
        const float across = MaxAbs(s[(out.axis + 1) % 3], s[(out.axis + 2) % 3]);
        out.radius = cap.radius() * across;
        const float height = cap.height() * along;
        out.halfHeight = std::max(0.0f, height * 0.5f - out.radius);
        if (!Positive(cap.radius()) || !Positive(out.radius) || !std::isfinite(height)) {
            why = "zero, negative or non-finite radius or height";
            return false;
        }
        return true;
    }
    case ColliderShape::Mesh: {
        const auto& mc = static_cast<const MeshCollider&>(c);
        const auto& m = mc.mesh();
        if (!m || m->vertices.empty() || m->indices.empty() || m->indices.size() % 3 != 0) {
            why = "empty mesh or index count not a multiple of 3";
            return false;
        }
        // Walks the whole index list on each call, so the cost grows with the mesh. Once it
        // passes, the indices can be used on `vertices` without a range check.
        for (uint32_t i : m->indices) {
            if (i >= m->vertices.size()) {
                why = "mesh index out of range";
                return false;
            }
        }
        for (const auto& v : m->vertices) {
            if (!Finite(v)) {
                why = "non-finite mesh vertex";
                return false;
            }
        }
        // Vertices stay unscaled; users of the geometry apply `out.scale`. Negative scales pass,
        // but a zero on one axis would flatten the triangles.
        if (!Positive(std::fabs(s.x)) || !Positive(std::fabs(s.y)) || !Positive(std::fabs(s.z))) {
            why = "zero scale";
            return false;
        }
        return true;
    }
    }
    why = "unknown shape";
    return false;
}

// `axis` must be 0, 1 or 2. With no rotation, axis 1 and half height 2 give the centre plus and
// minus (0, 2, 0). Half height 0 makes both ends equal, which ClosestOnSegment and RayCapsule
// handle.
void CapsuleSegment(const Pose& pose, int axis, float halfHeight, glm::vec3& a, glm::vec3& b) {
    glm::vec3 local(0.0f);
    local[axis] = halfHeight;
    const glm::vec3 off = pose.rotation * local;
    a = pose.position - off;
    b = pose.position + off;
}

// Solves t² + 2bt + cc = 0 and takes the smaller root, the entry point. The t² factor is 1 only
// because `dir` is unit length. From 5 units away, aimed at the centre of a sphere of radius 1: b
// = -5, cc = 24, h = 1, so the hit is at 4.
bool RaySphere(const glm::vec3& o, const glm::vec3& dir, const glm::vec3& c, float r, float tMax, float& t,
               glm::vec3& n) {
    const glm::vec3 oc = o - c;
    const float cc = glm::dot(oc, oc) - r * r;
    if (cc <= 0.0f) {
        return false; // starts inside
    }
    const float b = glm::dot(oc, dir);
    if (b > 0.0f) {
        return false; // outside and pointing away
    }
    const float h = b * b - cc;
    if (h < 0.0f) {
        return false;
    }
    const float hit = -b - std::sqrt(h);
    if (hit < 0.0f || hit > tMax) {
        return false;
    }
    t = hit;
    n = glm::normalize(o + dir * hit - c);
    return true;
}

glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment of almost no length counts as the point `a`; dividing by `len2` would blow up.
    if (len2 <= 1e-12f) {
        return a;
    }
    const float u = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * u;
}

bool RayCapsule(const glm::vec3& o, const glm::vec3& dir, const glm::vec3& a, const glm::vec3& b, float r,
                float tMax, float& t, glm::vec3& n) {
    {
        const glm::vec3 q = ClosestOnSegment(o, a, b);
        // An origin exactly on the surface counts as inside, as in RaySphere.
        if (glm::dot(o - q, o - q) <= r * r) {
            return false; // starts inside
        }
    }
    const glm::vec3 ba = b - a;
    const glm::vec3 oa = o - a;
    const float baba = glm::dot(ba, ba);
    float best = tMax;
    bool found = false;
    if (baba > 1e-12f) {
        const float bard = glm::dot(ba, dir);
        const float baoa = glm::dot(ba, oa);
        const float rdoa = glm::dot(dir, oa);
        const float oaoa = glm::dot(oa, oa);
        // For a unit `dir` this is baba times the squared sine of the angle between ray and axis.
        // Near 0 the ray runs parallel to the side and can only enter through a cap, so the
        // division by `qa` is skipped. The limit scales with `baba` so that it doesn't depend on
        // the capsule's length.
        const float qa = baba - bard * bard;
        if (qa > 1e-9f * baba) {
            const float qb = baba * rdoa - baoa * bard;
            const float qc = baba * oaoa - baoa * baoa - r * r * baba;
            const float h = qb * qb - qa * qc;
            if (h >= 0.0f) {
                const float tc = (-qb - std::sqrt(h)) / qa;
                // Position of the hit along the axis, times the segment's squared length: 0 at
                // `a`, `baba` at `b`. Outside that range the ray met the endless cylinder beyond
                // the segment, and the caps decide. Segment (0, -1, 0) to (0, 1, 0), radius 0.5,
                // ray from (-3, 0, 0) along +X: tc = (12 - 2) / 4 = 2.5 and y = 2 of 4, a side
                // hit.
                const float y = baoa + tc * bard;
                if (tc >= 0.0f && tc <= best && y > 0.0f && y < baba) {
                    best = tc;
                    found = true;
                }
            }
        }
    }
    // The caps: whichever sphere the ray reaches first outside the cylinder part.
    float ts;
    glm::vec3 ns;
    if (!found) {
        if (RaySphere(o, dir, a, r, best, ts, ns)) {
            best = ts;
            found = true;
        }
        // `best` may already hold the first cap's distance, so this one wins only if it is no
        // farther.
        if (RaySphere(o, dir, b, r, best, ts, ns)) {
            best = ts;
            found = true;
        }
    }
    if (!found) {
        return false;
    }
    t = best;
    const glm::vec3 p = o + dir * best;
    // The direction from the nearest segment point is the normal for both side and caps. If the
    // hit lies on the segment itself there is no such direction, so the normal faces back along
    // the ray.
    const glm::vec3 d = p - ClosestOnSegment(p, a, b);
    const float len = glm::length(d);
    n = len > 1e-9f ? d / len : -dir;
    return true;
}

// Slab test: turns the ray into the box's axes and intersects the spans of t inside the three
// pairs of faces. The conjugate undoes the rotation only for a unit quaternion, which also keeps
// lengths, so `t` holds in world space. Half size 1 at the origin, ray from (-5, 0, 0) along +X:
// the X span is 4 to 6, so t = 4 and the normal is -X.
bool RayBox(const glm::vec3& o, const glm::vec3& dir, const Pose& box, const glm::vec3& half, float tMax,
            float& t, glm::vec3& n) {
    const glm::quat inv = glm::conjugate(box.rotation);
    const glm::vec3 lo = inv * (o - box.position);
    const glm::vec3 ld = inv * dir;
    float tNear = -kHuge;
    float tFar = kHuge;
    int nearAxis = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: the ray is between them for its whole length or never.
        if (std::fabs(ld[i]) < 1e-12f) {
            if (lo[i] < -half[i] || lo[i] > half[i]) {
                return false;
            }
            continue;
        }
        const float inv_d = 1.0f / ld[i];
        float t1 = (-half[i] - lo[i]) * inv_d;
        float t2 = (half[i] - lo[i]) * inv_d;
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = i;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) {
            return false;
        }
    }
    // tNear = 0, an origin on the entry face, still counts as a hit, unlike in RaySphere.
    if (nearAxis < 0 || tNear < 0.0f || tNear > tMax) {
        return false; // inside, behind or too far
    }
    t = tNear;
    glm::vec3 ln(0.0f);
    ln[nearAxis] = ld[nearAxis] > 0.0f ? -1.0f : 1.0f;
    n = box.rotation * ln;
    return true;
}

// Clamps in the box's own axes. A point inside comes back as itself rather than moved to the
// nearest face.
glm::vec3 ClosestOnBox(const glm::vec3& p, const Pose& box, const glm::vec3& half) {
    const glm::vec3 local = glm::conjugate(box.rotation) * (p - box.position);
    return box.position + box.rotation * glm::clamp(local, -half, half);
}

} // namespace engine::detail
