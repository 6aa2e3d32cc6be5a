#pragma once
// Triangle meshes: positions, normals, uvs, vertex colours and 32-bit indices, with optional
// sub-meshes (one per material slot). Meshes are shared assets (std::shared_ptr<Mesh>); a backend caches its
// GPU copy by pointer and re-uploads when `version` changes.
//
//   auto box = engine::render::MakeBox({1, 2, 1});
//   auto part = engine::render::Combine({{box, glm::mat4(1)}, {sphere, offset}}, "Zombie");
//
// Primitives are centred on the origin, counter-clockwise front faces seen from outside, in the
// engine's axes (up +Y, forward +Z). Bad sizes (negative, NaN) fall back to 1 with a warning;
// segment counts are clamped to a sane range.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::render {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    // Smallest box holding this box moved by `m` (the eight corners transformed).
    Bounds Transformed(const glm::mat4& m) const;
    // Radius of the sphere around center() that holds the box.
    float radius() const { return glm::length(extents()); }
};

struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

// A version no mesh has had yet.
uint64_t NextMeshVersion();

struct Mesh {
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals; // one per position; empty means drawn flat (see FlatShaded)
    std::vector<glm::vec2> uvs;     // one per position; empty means (0, 0)
    std::vector<glm::vec4> colors;  // one per position; empty means white
    std::vector<uint32_t> indices;  // triangles
    // Ranges of `indices`; empty means one sub-mesh with every index.
    std::vector<SubMesh> subMeshes;
    Bounds bounds;
    // Renewed (NextMeshVersion) by whoever edits the arrays, so backends know to re-upload.
    uint64_t version = NextMeshVersion();

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    size_t subMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    SubMesh subMesh(size_t i) const;

    // Empties every array, keeping their capacity (a mesh rebuilt again and again allocates
    // nothing); call RecalculateBounds once it is filled again.
    void ClearArrays();
    // Recomputes `bounds` from the positions and renews `version`.
    void RecalculateBounds();
    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    // False (with a warning naming the problem) when a non-empty normal, uv or colour array does not
    // hold one entry per position, or an index or sub-mesh is out of range.
    bool Validate() const;
};

using MeshPtr = std::shared_ptr<Mesh>;

MeshPtr MakeBox(const glm::vec3& size = glm::vec3(1.0f));
MeshPtr MakePlane(const glm::vec2& size = glm::vec2(10.0f), int subdivisions = 1); // XZ, facing +Y
MeshPtr MakeSphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Along Y; `height` is the full height including the caps.
MeshPtr MakeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int capRings = 6);
MeshPtr MakeCylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);

// One part of a composite mesh: a mesh placed by a matrix.
struct MeshPart {
    MeshPtr mesh;
    glm::mat4 transform{1.0f};
};
// Merges parts into one mesh, one sub-mesh per part (material slot i draws part i). Null parts are
// skipped with a warning. Vertex colours are kept: when any part has them, parts without are white.
MeshPtr Combine(const std::vector<MeshPart>& parts, std::string name = "Combined");
// The same into an existing mesh, reusing its arrays' capacity (its name is kept); bumps its
// version through RecalculateBounds.
void CombineInto(Mesh& out, std::span<const MeshPart> parts);

// A copy of `mesh` where every triangle has its own three vertices and its face's normal (the
// faceted look of a mesh authored without normals). Sub-mesh ranges, uvs and colours are kept.
// Triangles with an index out of range are dropped.
void FlatShaded(const Mesh& mesh, Mesh& out);

} // namespace engine::render
