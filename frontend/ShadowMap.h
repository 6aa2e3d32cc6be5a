#pragma once
// The sun's shadow map: a depth texture compared in hardware (filtered edges), 1024 texels wide
// at low quality and 2048 at high. When the driver cannot make one, shadows are turned off for
// good with one warning. A 1x1 map stands in while shadows are off, so the lit program's shadow
// sampler always has a depth texture bound.
#include "engine/render/RenderWorld.h"
#include "frontend/Gl.h"

namespace horde::frontend {

class ShadowMap {
public:
    ShadowMap() = default;
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    // Makes the map for `quality` (nothing for Off); false when shadows cannot be drawn.
    bool Prepare(engine::render::ShadowQuality quality);
    int size() const { return size_; }
    // Binds the map's framebuffer and viewport, cleared, ready for the depth pass.
    void BeginPass();
    // The texture to sample: the map, or the 1x1 stand-in.
    GLuint texture() const { return size_ > 0 ? depth_ : dummy_; }
    GLuint dummy();
    bool failed() const { return failed_; }

private:
    void Release();
    static GLuint MakeDepthTexture(int size);
    GLuint fbo_ = 0, depth_ = 0, dummy_ = 0;
    int size_ = 0;
    bool failed_ = false;
};

} // namespace horde::frontend
