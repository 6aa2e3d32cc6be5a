#pragma once
// The picture's way to the screen. With float render targets the scene is drawn into an HDR
// target, which one pass smooths (FXAA), tone maps and grades onto the screen with the
// desaturation overlays and the vignette. Without them (or with HORDE_FORCE_LDR set,
// which stands for such a context) the scene is drawn straight to the screen, tone mapped and
// graded by its own programs, without FXAA or vignette: this is logged once.
//
//   post.Init(gles);
//   post.Begin(screen);                        // binds the HDR target, or the screen in LDR
//   ... draw the scene ...
//   post.End(settings.grading, desaturate, screen, counters);
#include "engine/render/RenderWorld.h"
#include "frontend/Gl.h"
#include "frontend/Shader.h"

namespace horde::frontend {

struct FrameCounters;

// The desaturation asked for by the overlays: amount 0..1 towards grey, the grey tinted.
struct Desaturation {
    float amount = 0.0f;
    glm::vec3 tint{1.0f};
};

class PostProcess {
public:
    PostProcess() = default;
    PostProcess(const PostProcess&) = delete;
    PostProcess& operator=(const PostProcess&) = delete;
    ~PostProcess();

    // Builds the programs and checks for float targets; false when the post path cannot run
    // (the scene then draws straight to the screen).
    bool Init(bool gles, GLuint quadVao);
    // True while drawing into the HDR target.
    bool hdr() const { return hdr_; }
    // Prepares the target for this frame's size and binds it (or the screen in LDR).
    void Begin(glm::ivec2 screen);
    // Resolves the HDR target onto the screen (nothing in LDR).
    void End(const engine::render::ColorGrading& grading, const Desaturation& desaturation, glm::ivec2 screen,
             FrameCounters& counters);
    // Sets the grading uniforms of a program that has them (the Grade function of the shaders).
    static void SetGrading(const ShaderProgram& program, const engine::render::ColorGrading& grading);

private:
    bool Resize(glm::ivec2 size);
    void FallBack(const std::string& why);
    void Release();

    ShaderProgram finish_;
    GLuint quadVao_ = 0;
    GLuint hdrFbo_ = 0, hdrColor_ = 0, hdrDepth_ = 0;
    glm::ivec2 size_{0, 0};
    bool hdr_ = false;
};

} // namespace horde::frontend
