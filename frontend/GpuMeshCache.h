#pragma once
// The GPU copies of meshes, by mesh: uploaded on first use and again when the mesh's version
// changes; copies not drawn for a while are freed (meshes come and go with levels and pools).
// A mesh without normals is uploaded flat shaded; one that fails validation is logged once and
// not drawn.
//
// Vertex streams: 0 position, 1 normal, 2 uv, 3 colour (white when the mesh has none). Streams
// 4-9 are the per-instance data of DrawBatches (model matrix columns, colour, emission), read
// from the buffer and offset given to BindInstances.
#include "engine/render/Mesh.h"
#include "frontend/Gl.h"

#include <unordered_map>
#include <vector>

namespace horde::frontend {

class GpuMeshCache {
public:
    struct Entry {
        GLuint vao = 0, vbo = 0, ibo = 0;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
        bool ok = false;
        bool flat = false; // drawn from its flat-shaded copy: index ranges are the copy's
    };

    GpuMeshCache() = default;
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;
    ~GpuMeshCache();

    // The mesh's GPU copy, its VAO bound; null when it cannot be drawn.
    const Entry* Bind(const engine::render::Mesh& mesh);
    // Points the instance streams of the bound VAO at `buffer` from byte `offset`.
    static void BindInstances(GLuint buffer, size_t offset);
    // Counts a frame; frees copies unused for `maxIdleFrames` frames.
    void EndFrame(uint64_t maxIdleFrames = 600);
    size_t size() const { return entries_.size(); }

private:
    void Upload(Entry& e, const engine::render::Mesh& mesh);
    std::unordered_map<const engine::render::Mesh*, Entry> entries_;
    std::vector<float> scratch_;
    engine::render::Mesh flat_;
    uint64_t frame_ = 1;
};

} // namespace horde::frontend
