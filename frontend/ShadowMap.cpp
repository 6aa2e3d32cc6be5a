#include "frontend/ShadowMap.h"

#include "engine/log/Log.h"

#include <cstdlib>

namespace horde::frontend {

ShadowMap::~ShadowMap() {
    Release();
    if (dummy_) {
        glDeleteTextures(1, &dummy_);
    }
}

void ShadowMap::Release() {
    if (fbo_) {
        glDeleteFramebuffers(1, &fbo_);
    }
    if (depth_) {
        glDeleteTextures(1, &depth_);
    }
    fbo_ = depth_ = 0;
    size_ = 0;
}

GLuint ShadowMap::MakeDepthTexture(int size) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    return t;
}

GLuint ShadowMap::dummy() {
    if (!dummy_) {
        dummy_ = MakeDepthTexture(1);
        const GLuint one = 0xFFFFFFFFu;
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, &one);
    }
    return dummy_;
}

bool ShadowMap::Prepare(engine::render::ShadowQuality quality) {
    dummy();
    const int wanted = quality == engine::render::ShadowQuality::Off   ? 0
                       : quality == engine::render::ShadowQuality::Low ? 1024
                                                                       : 2048;
    if (failed_ || wanted == 0) {
        return false;
    }
    if (wanted == size_) {
        return true;
    }
    Release();
    // HORDE_FAIL_SHADOW_MAP stands for a driver that refuses the map (tests of the fallback).
    const bool refuse = std::getenv("HORDE_FAIL_SHADOW_MAP") != nullptr;
    depth_ = MakeDepthTexture(wanted);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (refuse || status != GL_FRAMEBUFFER_COMPLETE || glGetError() == GL_OUT_OF_MEMORY) {
        Release();
        failed_ = true;
        engine::Log::Warning("Shadow map of " + std::to_string(wanted) +
                             " texels could not be allocated: shadows are off");
        return false;
    }
    size_ = wanted;
    return true;
}

void ShadowMap::BeginPass() {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
}

} // namespace horde::frontend
