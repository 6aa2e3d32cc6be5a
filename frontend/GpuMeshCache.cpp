#include "frontend/GpuMeshCache.h"

#include "engine/log/Log.h"
#include "frontend/DrawBatches.h"

#include <cstddef>

namespace horde::frontend {

namespace {
constexpr GLuint kInstanceStream = 4;
constexpr int kInstanceStreams = 6;
constexpr GLsizei kVertexFloats = 12;
} // namespace

GpuMeshCache::~GpuMeshCache() {
    for (auto& [mesh, e] : entries_) {
        glDeleteVertexArrays(1, &e.vao);
        glDeleteBuffers(1, &e.vbo);
        glDeleteBuffers(1, &e.ibo);
    }
}

void GpuMeshCache::BindInstances(GLuint buffer, size_t offset) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (int k = 0; k < kInstanceStreams; ++k) {
        glVertexAttribPointer(kInstanceStream + static_cast<GLuint>(k), 4, GL_FLOAT, GL_FALSE,
                              sizeof(InstanceData),
                              reinterpret_cast<void*>(offset + static_cast<size_t>(k) * sizeof(glm::vec4)));
    }
}

const GpuMeshCache::Entry* GpuMeshCache::Bind(const engine::render::Mesh& mesh) {
    Entry& e = entries_[&mesh];
    e.lastUsed = frame_;
    if (e.version != mesh.version) {
        e.version = mesh.version;
        e.ok = mesh.Validate() && !mesh.indices.empty();
        if (!e.ok) {
            engine::Log::Error("Mesh '" + mesh.name + "' cannot be drawn: its arrays are inconsistent");
        } else {
            Upload(e, mesh);
        }
    }
    if (!e.ok) {
        return nullptr;
    }
    glBindVertexArray(e.vao);
    return &e;
}

void GpuMeshCache::Upload(Entry& e, const engine::render::Mesh& in) {
    // Authored without normals: every face gets its own, as a low-poly model expects.
    e.flat = in.normals.empty() && !in.positions.empty();
    if (e.flat) {
        engine::render::FlatShaded(in, flat_);
    }
    const engine::render::Mesh& mesh = e.flat ? flat_ : in;
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ibo);
        glBindVertexArray(e.vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
        const GLsizei stride = kVertexFloats * sizeof(float);
        const GLint sizes[4] = {3, 3, 2, 4};
        size_t offset = 0;
        for (GLuint a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
            offset += static_cast<size_t>(sizes[a]) * sizeof(float);
        }
        for (int k = 0; k < kInstanceStreams; ++k) {
            glEnableVertexAttribArray(kInstanceStream + static_cast<GLuint>(k));
            glVertexAttribDivisor(kInstanceStream + static_cast<GLuint>(k), 1);
        }
    } else {
        glBindVertexArray(e.vao);
    }
    scratch_.clear();
    scratch_.reserve(mesh.positions.size() * kVertexFloats);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3& p = mesh.positions[i];
        const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        const glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
        scratch_.insert(scratch_.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void GpuMeshCache::EndFrame(uint64_t maxIdleFrames) {
    ++frame_;
    if (frame_ % 300 != 0) {
        return;
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > maxIdleFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace horde::frontend
