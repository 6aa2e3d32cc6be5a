#pragma once
// Draws a scene's render world with its main camera, in this order: the sun's shadow map
// (ShadowMap, fitted by ShadowFit), opaque meshes in instanced batches (DrawBatches), the sky
// where they leave the far plane, transparent meshes far to near, particles, then
// post-processing (PostProcess) and the full-screen overlays. Lighting: hemispheric ambient, the sun (the
// first directional light that casts shadows, else the first directional light) with shadows, up to three
// more directional and eight point lights, shininess, rim light on what moves, emission and fog.
//
// A material's "_MainTex" comes from the content's textures (a checker when missing, warned
// once). A mesh that fails validation is logged and skipped; one without normals is drawn flat.
// A program that fails to build leaves a clear colour only. Everything drawn is counted into
// the FrameCounters given to Draw.
#include "engine/render/RenderWorld.h"
#include "frontend/DrawBatches.h"
#include "frontend/GpuMeshCache.h"
#include "frontend/PostProcess.h"
#include "frontend/RenderStats.h"
#include "frontend/Shader.h"
#include "frontend/ShadowMap.h"
#include "frontend/Textures.h"

#include <optional>
#include <vector>

namespace horde::frontend {

class SceneRenderer {
public:
    explicit SceneRenderer(TextureCache& textures) : textures_(textures) {}
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(bool gles);
    // A shadow quality that wins over the scene's setting (the command line); none: the setting.
    void ForceShadows(std::optional<engine::render::ShadowQuality> quality) { forcedShadows_ = quality; }
    // Clears and draws into the window's framebuffer; with no camera only clears to a dark grey.
    void Draw(engine::render::RenderWorld& world, glm::ivec2 screen, FrameCounters& counters);
    // True when the scene goes through the HDR target and post-processing.
    bool hdr() const { return post_.hdr(); }

private:
    struct ParticleInstance {
        glm::vec3 position;
        float size;
        glm::vec4 color;
    };
    struct Sun {
        const engine::render::Light* light = nullptr;
        glm::vec3 direction{0.0f, -1.0f, 0.0f};
        glm::vec3 color{0.0f};
    };
    Sun FindSun(const engine::render::RenderWorld& world) const;
    bool DrawShadowMap(engine::render::RenderWorld& world, const engine::render::Camera& cam, const Sun& sun,
                       engine::render::ShadowQuality quality, FrameCounters& counters);
    void DrawSky(const engine::render::RenderWorld& world, const engine::render::Camera& cam, const Sun& sun,
                 FrameCounters& counters);
    void SetLitUniforms(const engine::render::RenderWorld& world, const engine::render::Camera& cam,
                        const Sun& sun, bool shadows, engine::render::ShadowQuality quality);
    // The opaque or the transparent batches, with the lit program in use.
    void DrawBatchesOf(const DrawBatches& batches, GLuint instanceVbo, bool transparent,
                       FrameCounters& counters);
    void DrawParticles(engine::render::RenderWorld& world, const engine::render::Camera& cam,
                       FrameCounters& counters);
    Desaturation OverlayDesaturation(const engine::render::RenderWorld& world) const;
    void DrawOverlays(const engine::render::RenderWorld& world, FrameCounters& counters);
    static void Upload(GLuint buffer, const std::vector<InstanceData>& data);

    TextureCache& textures_;
    ShaderProgram lit_, depth_, sky_, particle_, overlay_;
    GpuMeshCache meshes_;
    ShadowMap shadowMap_;
    PostProcess post_;
    DrawBatches batches_, shadowBatches_;
    std::vector<engine::render::DrawItem> items_, casters_;
    std::vector<ParticleInstance> particles_;
    std::vector<const engine::render::ScreenOverlay*> shownOverlays_;
    std::optional<engine::render::ShadowQuality> forcedShadows_;
    glm::mat4 lightViewProj_{1.0f};
    float shadowTexel_ = 0.0f;
    GLuint quadVao_ = 0, quadVbo_ = 0, particleVbo_ = 0, particleVao_ = 0;
    GLuint instanceVbo_ = 0, shadowInstanceVbo_ = 0;
};

} // namespace horde::frontend
