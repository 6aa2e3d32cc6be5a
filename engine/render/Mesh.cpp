#include "engine/render/Mesh.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <limits>

namespace engine::render {

namespace {

// The finite test is needed because NaN compares false with everything, so `v <= 0` alone would
// let it through. Zero and infinity also become 1.
float SaneSize(float v, const char* what) {
    if (!std::isfinite(v) || v <= 0.0f) {
        Log::Warning(std::string("Mesh: bad ") + what + ", using 1");
        return 1.0f;
    }
    return v;
}

int Clamp(int v, int lo, int hi) {
    return std::clamp(v, lo, hi);
}

MeshPtr Finish(MeshPtr m) {
    m->RecalculateBounds();
    return m;
}

// Rows of rings from top to bottom, `segments + 1` vertices each (the seam is duplicated for uvs).
// Consecutive rows are stitched with outward-facing triangles.
void StitchRows(Mesh& m, uint32_t firstRow, int rowCount, int segments) {
    // The stride counts the duplicated seam vertex, so `a + 1` stays in the same row even for the
    // last segment and no modulo is needed.
    const uint32_t stride = static_cast<uint32_t>(segments) + 1;
    for (int r = 0; r + 1 < rowCount; ++r) {
        for (int s = 0; s < segments; ++s) {
            // a and d lie on the upper row, b and c directly below them. With 3 segments the
            // stride is 4, so the first quad has a=0, b=4, c=5, d=1 and gives the triangles 0,5,4
            // and 0,1,5. Swapping two indices of a triangle would turn its face inward.
            uint32_t a = firstRow + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
            uint32_t b = a + stride;
            uint32_t c = b + 1;
            uint32_t d = a + 1;
            m.indices.insert(m.indices.end(), {a, c, b, a, d, c});
        }
    }
}

} // namespace

uint64_t NextMeshVersion() {
    static uint64_t counter = 0;
    return ++counter;
}

// The result encloses the moved box, not the mesh, so a rotation can loosen it: a unit cube turned
// 45 degrees about Y comes out about 1.41 wide in X and Z. The w component is dropped without a
// divide, so `m` has to be affine.
Bounds Bounds::Transformed(const glm::mat4& m) const {
    Bounds out;
    // Starts inverted, so the first corner replaces both limits.
    out.min = glm::vec3(std::numeric_limits<float>::max());
    out.max = glm::vec3(std::numeric_limits<float>::lowest());
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose min or max per axis: i = 5 (binary 101) gives max.x, min.y,
        // max.z.
        glm::vec3 c((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
        glm::vec3 w = glm::vec3(m * glm::vec4(c, 1.0f));
        out.min = glm::min(out.min, w);
        out.max = glm::max(out.max, w);
    }
    return out;
}

// With no sub-meshes listed, any index yields the whole index range. Otherwise an index past the
// end yields an empty range, so the caller draws nothing instead of reading out of bounds.
SubMesh Mesh::subMesh(size_t i) const {
    if (subMeshes.empty()) {
        return {0, static_cast<uint32_t>(indices.size())};
    }
    if (i >= subMeshes.size()) {
        return {};
    }
    return subMeshes[i];
}

void Mesh::ClearArrays() {
    positions.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
    subMeshes.clear();
}

void Mesh::RecalculateBounds() {
    version = NextMeshVersion();
    if (positions.empty()) {
        bounds = {};
        return;
    }
    bounds.min = bounds.max = positions.front();
    for (const auto& p : positions) {
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) {
            continue;
        }
        glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        float len = glm::length(n);
        n = len > 0.0f ? n / len : glm::vec3(0, 1, 0);
    }
    version = NextMeshVersion();
}

bool Mesh::Validate() const {
    auto matches = [this](size_t n) { return n == 0 || n == positions.size(); };
    if (!matches(normals.size()) || !matches(uvs.size())) {
        Log::Warning("Mesh " + name + ": normals or uvs do not match the positions");
        return false;
    }
    if (!matches(colors.size())) {
        Log::Warning("Mesh " + name + ": colours do not match the positions");
        return false;
    }
    if (indices.size() % 3 != 0) {
        Log::Warning("Mesh " + name + ": index count is not a multiple of 3");
        return false;
    }
    for (uint32_t i : indices) {
        if (i >= positions.size()) {
            Log::Warning("Mesh " + name + ": index out of range");
            return false;
        }
    }
    for (const auto& s : subMeshes) {
        if (static_cast<size_t>(s.indexStart) + s.indexCount > indices.size()) {
            Log::Warning("Mesh " + name + ": sub-mesh out of range");
            return false;
        }
    }
    return true;
}

MeshPtr MakeBox(const glm::vec3& sizeIn) {
    glm::vec3 size(SaneSize(sizeIn.x, "box size"), SaneSize(sizeIn.y, "box size"),
                   SaneSize(sizeIn.z, "box size"));
    auto m = std::make_shared<Mesh>();
    m->name = "Box";
    const glm::vec3 half = size * 0.5f;
    const glm::vec3 faces[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : faces) {
        // v must not be parallel to n, or the cross product would be zero, so the Y faces use Z.
        // For n = +X, u is -Z and the first corner is (1, -1, 1) * half.
        glm::vec3 v = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        glm::vec3 u = glm::cross(v, n); // u x v = n: counter-clockwise seen from outside
        // Each face owns its four vertices, 24 in total, because a corner shared by three faces
        // needs three normals.
        const uint32_t base = static_cast<uint32_t>(m->positions.size());
        const float st[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : st) {
            m->positions.push_back((n + u * c[0] + v * c[1]) * half);
            m->normals.push_back(n);
            m->uvs.emplace_back((c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f);
        }
        m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return Finish(m);
}

MeshPtr MakePlane(const glm::vec2& sizeIn, int subdivisions) {
    glm::vec2 size(SaneSize(sizeIn.x, "plane size"), SaneSize(sizeIn.y, "plane size"));
    const int n = Clamp(subdivisions, 1, 256);
    auto m = std::make_shared<Mesh>();
    m->name = "Plane";
    // n cells need n + 1 vertices per side: n = 1 gives 4 vertices and 2 triangles.
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            float fx = static_cast<float>(i) / n, fz = static_cast<float>(j) / n;
            m->positions.emplace_back((fx - 0.5f) * size.x, 0.0f, (fz - 0.5f) * size.y);
            m->normals.emplace_back(0, 1, 0);
            m->uvs.emplace_back(fx, fz);
        }
    }
    const uint32_t stride = static_cast<uint32_t>(n) + 1;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            uint32_t a = static_cast<uint32_t>(j) * stride + static_cast<uint32_t>(i);
            uint32_t b = a + 1, d = a + stride, c = d + 1;
            // d is one row further along +Z than a, so (d - a) x (c - a) points to +Y.
            m->indices.insert(m->indices.end(), {a, d, c, a, c, b});
        }
    }
    return Finish(m);
}

MeshPtr MakeSphere(float radius, int segments, int rings) {
    radius = SaneSize(radius, "sphere radius");
    segments = Clamp(segments, 3, 256);
    rings = Clamp(rings, 2, 256);
    auto m = std::make_shared<Mesh>();
    m->name = "Sphere";
    for (int r = 0; r <= rings; ++r) {
        // phi runs from 0 at the top pole to pi at the bottom one. The pole rows repeat the pole
        // once per segment vertex, so each copy has its own u. The default 24 segments and 16
        // rings give 25 * 17 = 425 vertices.
        float phi = glm::pi<float>() * static_cast<float>(r) / rings;
        for (int s = 0; s <= segments; ++s) {
            float theta = glm::two_pi<float>() * static_cast<float>(s) / segments;
            glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            m->positions.push_back(n * radius);
            m->normals.push_back(n);
            m->uvs.emplace_back(static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings);
        }
    }
    StitchRows(*m, 0, rings + 1, segments);
    return Finish(m);
}

MeshPtr MakeCapsule(float radius, float height, int segments, int capRings) {
    radius = SaneSize(radius, "capsule radius");
    height = SaneSize(height, "capsule height");
    segments = Clamp(segments, 3, 256);
    capRings = Clamp(capRings, 1, 128);
    // Radius 0.5 and height 2 leave 0.5 of straight wall on each side of the centre. A height
    // below twice the radius leaves 0 and the shape becomes a sphere, which is why `total` comes
    // from the real extent and not from `height`.
    const float halfCylinder = std::max(0.0f, height * 0.5f - radius);
    const float total = 2.0f * (halfCylinder + radius);
    auto m = std::make_shared<Mesh>();
    m->name = "Capsule";
    int rows = 0;
    for (int hemi = 0; hemi < 2; ++hemi) {
        const float yOffset = hemi == 0 ? halfCylinder : -halfCylinder;
        for (int r = 0; r <= capRings; ++r) {
            // The last row of the top half and the first of the bottom half both have phi = pi/2,
            // at +halfCylinder and -halfCylinder. Stitching those two rows makes the straight
            // wall, so it needs no code of its own.
            float phi = glm::half_pi<float>() * (static_cast<float>(r) / capRings + static_cast<float>(hemi));
            for (int s = 0; s <= segments; ++s) {
                float theta = glm::two_pi<float>() * static_cast<float>(s) / segments;
                glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
                glm::vec3 p = n * radius + glm::vec3(0, yOffset, 0);
                m->positions.push_back(p);
                m->normals.push_back(n);
                m->uvs.emplace_back(static_cast<float>(s) / segments, (p.y + total * 0.5f) / total);
            }
            ++rows;
        }
    }
    StitchRows(*m, 0, rows, segments);
    return Finish(m);
}

MeshPtr MakeCylinder(float radius, float height, int segments) {
    radius = SaneSize(radius, "cylinder radius");
    height = SaneSize(height, "cylinder height");
    segments = Clamp(segments, 3, 256);
    auto m = std::make_shared<Mesh>();
    m->name = "Cylinder";
    const float h = height * 0.5f;
    // Side: top row then bottom row.
    for (int row = 0; row < 2; ++row) {
        for (int s = 0; s <= segments; ++s) {
            float theta = glm::two_pi<float>() * static_cast<float>(s) / segments;
            glm::vec3 n(std::cos(theta), 0.0f, std::sin(theta));
            m->positions.push_back(n * radius + glm::vec3(0, row == 0 ? h : -h, 0));
            m->normals.push_back(n);
            m->uvs.emplace_back(static_cast<float>(s) / segments, row == 0 ? 1.0f : 0.0f);
        }
    }
    StitchRows(*m, 0, 2, segments);
    // Caps: a centre and a ring each, with flat normals.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? h : -h;
        const glm::vec3 n(0, cap == 0 ? 1.0f : -1.0f, 0);
        // The caps get new rim vertices because their flat normals differ from the radial ones of
        // the side.
        const uint32_t centre = static_cast<uint32_t>(m->positions.size());
        m->positions.emplace_back(0, y, 0);
        m->normals.push_back(n);
        m->uvs.emplace_back(0.5f, 0.5f);
        for (int s = 0; s <= segments; ++s) {
            float theta = glm::two_pi<float>() * static_cast<float>(s) / segments;
            m->positions.emplace_back(std::cos(theta) * radius, y, std::sin(theta) * radius);
            m->normals.push_back(n);
            m->uvs.emplace_back(0.5f + 0.5f * std::cos(theta), 0.5f + 0.5f * std::sin(theta));
        }
        for (int s = 0; s < segments; ++s) {
            uint32_t a = centre + 1 + static_cast<uint32_t>(s);
            // Theta turns from +X towards +Z, which is clockwise seen from above, so the top cap
            // lists a + 1 before a and the bottom cap the reverse.
            if (cap == 0) {
                m->indices.insert(m->indices.end(), {centre, a + 1, a});
            } else {
                m->indices.insert(m->indices.end(), {centre, a, a + 1});
            }
        }
    }
    return Finish(m);
}

void CombineInto(Mesh& out, std::span<const MeshPart> parts) {
    out.ClearArrays();
    bool anyColors = false;
    for (const auto& part : parts) {
        anyColors = anyColors || (part.mesh && !part.mesh->colors.empty());
    }
    for (const auto& part : parts) {
        if (!part.mesh) {
            Log::Warning("Mesh " + out.name + ": a null part was skipped");
            continue;
        }
        const Mesh& src = *part.mesh;
        const uint32_t base = static_cast<uint32_t>(out.positions.size());
        // A flattened part (zero scale) has no inverse: its normals keep the plain rotation.
        const glm::mat3 linear(part.transform);
        const glm::mat3 normalMatrix =
            std::abs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
        for (size_t i = 0; i < src.positions.size(); ++i) {
            out.positions.push_back(glm::vec3(part.transform * glm::vec4(src.positions[i], 1.0f)));
            glm::vec3 n = i < src.normals.size() ? normalMatrix * src.normals[i] : glm::vec3(0, 1, 0);
            float len = glm::length(n);
            out.normals.push_back(len > 0.0f ? n / len : glm::vec3(0, 1, 0));
            out.uvs.push_back(i < src.uvs.size() ? src.uvs[i] : glm::vec2(0.0f));
            if (anyColors) {
                out.colors.push_back(i < src.colors.size() ? src.colors[i] : glm::vec4(1.0f));
            }
        }
        SubMesh sub{static_cast<uint32_t>(out.indices.size()), 0};
        for (uint32_t idx : src.indices) {
            out.indices.push_back(base + idx);
        }
        sub.indexCount = static_cast<uint32_t>(out.indices.size()) - sub.indexStart;
        out.subMeshes.push_back(sub);
    }
    out.RecalculateBounds();
}

void FlatShaded(const Mesh& mesh, Mesh& out) {
    out.name = mesh.name;
    out.ClearArrays();
    const size_t n = mesh.positions.size();
    const bool uvs = mesh.uvs.size() == n, colors = mesh.colors.size() == n;
    for (size_t s = 0; s < mesh.subMeshCount(); ++s) {
        const SubMesh range = mesh.subMesh(s);
        SubMesh sub{static_cast<uint32_t>(out.indices.size()), 0};
        const size_t end = std::min<size_t>(mesh.indices.size(), size_t{range.indexStart} + range.indexCount);
        for (size_t i = range.indexStart; i + 2 < end; i += 3) {
            const uint32_t t[3] = {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
            if (t[0] >= n || t[1] >= n || t[2] >= n) {
                continue;
            }
            const glm::vec3 face = glm::cross(mesh.positions[t[1]] - mesh.positions[t[0]],
                                              mesh.positions[t[2]] - mesh.positions[t[0]]);
            const float len = glm::length(face);
            const glm::vec3 normal = len > 0.0f ? face / len : glm::vec3(0, 1, 0);
            for (uint32_t v : t) {
                out.indices.push_back(static_cast<uint32_t>(out.positions.size()));
                out.positions.push_back(mesh.positions[v]);
                out.normals.push_back(normal);
                out.uvs.push_back(uvs ? mesh.uvs[v] : glm::vec2(0.0f));
                if (colors) {
                    out.colors.push_back(mesh.colors[v]);
                }
            }
        }
        sub.indexCount = static_cast<uint32_t>(out.indices.size()) - sub.indexStart;
        out.subMeshes.push_back(sub);
    }
    if (mesh.subMeshes.empty()) {
        out.subMeshes.clear();
    }
    out.RecalculateBounds();
}

MeshPtr Combine(const std::vector<MeshPart>& parts, std::string name) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    CombineInto(*m, parts);
    return m;
}

} // namespace engine::render
