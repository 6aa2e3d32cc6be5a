#include "frontend/PostProcess.h"

#include "engine/log/Log.h"
#include "frontend/RenderStats.h"
#include "frontend/SceneShaders.h"

#include <cstdlib>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

namespace horde::frontend {

namespace {

bool HasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (e && std::strcmp(e, name) == 0) {
            return true;
        }
    }
    return false;
}

GLuint MakeColorTexture(GLint format, GLenum channels, GLenum type, glm::ivec2 size) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, format, size.x, size.y, 0, channels, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

bool Complete() {
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

} // namespace

PostProcess::~PostProcess() {
    Release();
}

void PostProcess::Release() {
    glDeleteFramebuffers(1, &hdrFbo_);
    glDeleteTextures(1, &hdrColor_);
    glDeleteRenderbuffers(1, &hdrDepth_);
    hdrFbo_ = hdrColor_ = hdrDepth_ = 0;
    size_ = {0, 0};
}

void PostProcess::FallBack(const std::string& why) {
    Release();
    hdr_ = false;
    engine::Log::Warning("No float render targets (" + why + "): drawing without post-processing");
}

bool PostProcess::Init(bool gles, GLuint quadVao) {
    quadVao_ = quadVao;
    hdr_ = false;
    if (std::getenv("HORDE_FORCE_LDR") != nullptr) {
        FallBack("HORDE_FORCE_LDR is set");
        return false;
    }
    // GLES 3.0 and WebGL 2 render to half floats only through an extension.
    if (gles && !HasExtension("GL_EXT_color_buffer_float") &&
        !HasExtension("GL_EXT_color_buffer_half_float")) {
        FallBack("the context lacks GL_EXT_color_buffer_float");
        return false;
    }
    if (!finish_.Build("finish", shaders::kFullScreenVertex, shaders::Graded(shaders::kFinishFragment),
                       gles)) {
        FallBack("the post-processing programs did not build");
        return false;
    }
    hdr_ = true;
    return true;
}

bool PostProcess::Resize(glm::ivec2 size) {
    if (size == size_ && hdrFbo_) {
        return true;
    }
    Release();
    size_ = size;
    // Packed 32-bit floats where the driver renders to them (half the bandwidth of RGBA16F).
    hdrColor_ = MakeColorTexture(GL_R11F_G11F_B10F, GL_RGB, GL_HALF_FLOAT, size);
    glGenRenderbuffers(1, &hdrDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, hdrDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &hdrFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, hdrFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, hdrColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, hdrDepth_);
    if (!Complete()) {
        glDeleteTextures(1, &hdrColor_);
        hdrColor_ = MakeColorTexture(GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, size);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, hdrColor_, 0);
    }
    const bool ok = Complete();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        FallBack("an RGBA16F target is incomplete");
    }
    return ok;
}

void PostProcess::Begin(glm::ivec2 screen) {
    if (hdr_ && Resize(screen)) {
        glBindFramebuffer(GL_FRAMEBUFFER, hdrFbo_);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, screen.x, screen.y);
}

void PostProcess::SetGrading(const ShaderProgram& p, const engine::render::ColorGrading& g) {
    glUniform1f(p.Uniform("uExposure"), g.exposure);
    glUniform1f(p.Uniform("uContrast"), g.contrast);
    glUniform1f(p.Uniform("uSaturation"), g.saturation);
    glUniform3fv(p.Uniform("uGain"), 1, glm::value_ptr(g.gain));
}

void PostProcess::End(const engine::render::ColorGrading& grading, const Desaturation& desaturation,
                      glm::ivec2 screen, FrameCounters& counters) {
    if (!hdr_ || !hdrFbo_) {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(quadVao_);
    glActiveTexture(GL_TEXTURE0);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(finish_.id());
    SetGrading(finish_, grading);
    glUniform1i(finish_.Uniform("uImage"), 0);
    glUniform2f(finish_.Uniform("uTexel"), 1.0f / static_cast<float>(screen.x),
                1.0f / static_cast<float>(screen.y));
    glUniform1i(finish_.Uniform("uFxaa"), 1);
    glUniform1f(finish_.Uniform("uVignette"), grading.vignette);
    glUniform1f(finish_.Uniform("uAspect"), static_cast<float>(screen.x) / static_cast<float>(screen.y));
    glUniform1f(finish_.Uniform("uDesaturate"), desaturation.amount);
    glUniform3fv(finish_.Uniform("uDesaturateTint"), 1, glm::value_ptr(desaturation.tint));
    glBindTexture(GL_TEXTURE_2D, hdrColor_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    ++counters.drawCalls;
    counters.triangles += 2;
}

} // namespace horde::frontend
