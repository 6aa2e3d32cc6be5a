#pragma once
// Draws a scene's render world with its main camera: opaque then transparent meshes lit by
// the directional and point lights with hemisphere ambient and linear fog, particles as
// camera-facing instanced quads, then the full-screen overlays. A material's "_MainTex" is
// read from the content's textures (magenta when missing). A mesh that fails validation
// is logged once and skipped; a shader that fails to compile leaves a clear colour only.
#include "engine/render/RenderWorld.h"
#include "frontend/Shader.h"
#include "frontend/Textures.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace horde::frontend {

class SceneRenderer {
public:
    explicit SceneRenderer(TextureCache& textures) : textures_(textures) {}
    ~SceneRenderer();
    bool Init(bool gles);
    // Clears and draws; with no camera only clears to a dark grey.
    void Draw(engine::render::RenderWorld& world, glm::ivec2 screen);
    size_t lastDrawCalls() const { return drawCalls_; }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        uint64_t version = ~0ull;
        bool ok = false;
    };
    struct Instance {
        glm::vec3 position;
        float size;
        glm::vec4 color;
    };
    GpuMesh* Upload(const engine::render::Mesh& mesh);
    void DrawParticles(engine::render::RenderWorld& world, const engine::render::Camera& cam);
    void DrawOverlays(engine::render::RenderWorld& world);

    TextureCache& textures_;
    ShaderProgram lit_, particle_, overlay_;
    std::unordered_map<const engine::render::Mesh*, GpuMesh> meshes_;
    std::vector<engine::render::DrawItem> items_;
    std::vector<Instance> instances_;
    GLuint quadVao_ = 0, quadVbo_ = 0, instanceVbo_ = 0, overlayVao_ = 0;
    size_t drawCalls_ = 0;
};

} // namespace horde::frontend
