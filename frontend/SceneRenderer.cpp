#include "frontend/SceneRenderer.h"

#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/StaticBatch.h"
#include "engine/scene/GameObject.h"
#include "frontend/SceneShaders.h"
#include "frontend/ShadowFit.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace horde::frontend {

using namespace engine::render;

SceneRenderer::~SceneRenderer() {
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteVertexArrays(1, &particleVao_);
    const GLuint buffers[4] = {quadVbo_, particleVbo_, instanceVbo_, shadowInstanceVbo_};
    glDeleteBuffers(4, buffers);
}

bool SceneRenderer::Init(bool gles) {
    bool ok = lit_.Build("lit", shaders::kLitVertex, shaders::Graded(shaders::kLitFragment), gles);
    ok = depth_.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment, gles) && ok;
    ok = sky_.Build("sky", shaders::kSkyVertex, shaders::Graded(shaders::kSkyFragment), gles) && ok;
    ok = particle_.Build("particle", shaders::kParticleVertex, shaders::kParticleFragment, gles) && ok;
    ok = overlay_.Build("overlay", shaders::kFullScreenVertex, shaders::kOverlayFragment, gles) && ok;
    const float corners[12] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenBuffers(1, &quadVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    // Full-screen passes use the corners alone.
    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // Particles add one instance stream per quad.
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    const GLsizei stride = sizeof(ParticleInstance);
    const GLint sizes[3] = {3, 1, 4};
    const size_t offsets[3] = {offsetof(ParticleInstance, position), offsetof(ParticleInstance, size),
                               offsetof(ParticleInstance, color)};
    for (GLuint a = 1; a <= 3; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a - 1], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsets[a - 1]));
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    glGenBuffers(1, &instanceVbo_);
    glGenBuffers(1, &shadowInstanceVbo_);
    shadowMap_.dummy();
    post_.Init(gles, quadVao_);
    return ok;
}

void SceneRenderer::Upload(GLuint buffer, const std::vector<InstanceData>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Orphaning the old store lets the driver keep drawing from it while this frame's is written.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(InstanceData)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data.size() * sizeof(InstanceData)),
                    data.data());
}

SceneRenderer::Sun SceneRenderer::FindSun(const RenderWorld& world) const {
    Sun sun;
    for (const Light* l : world.lights()) {
        if (l->type() != LightType::Directional) {
            continue;
        }
        if (!sun.light || (l->castShadows() && !sun.light->castShadows())) {
            sun.light = l;
        }
    }
    if (sun.light) {
        sun.direction = sun.light->direction();
        sun.color = sun.light->color() * sun.light->intensity();
    }
    return sun;
}

bool SceneRenderer::DrawShadowMap(RenderWorld& world, const Camera& cam, const Sun& sun,
                                  ShadowQuality quality, FrameCounters& counters) {
    if (!sun.light || !sun.light->castShadows() || !depth_.valid() || !shadowMap_.Prepare(quality)) {
        return false;
    }
    const float distance = std::min(world.settings().shadowDistance, cam.farClipPlane());
    const ShadowView view =
        FitShadowView(cam.transform().position(), cam.transform().rotation(), cam.fieldOfView(), cam.aspect(),
                      cam.nearClipPlane(), distance, sun.direction, shadowMap_.size());
    lightViewProj_ = view.viewProj;
    shadowTexel_ = 1.0f / static_cast<float>(shadowMap_.size());
    world.BuildShadowCasterList(view.viewProj, casters_);
    shadowBatches_.BuildDepthOnly(casters_);
    Upload(shadowInstanceVbo_, shadowBatches_.instances());
    shadowMap_.BeginPass();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Slope-scaled bias keeps lit faces from shadowing themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(depth_.id());
    glUniformMatrix4fv(depth_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(view.viewProj));
    for (const DrawBatch& b : shadowBatches_.batches()) {
        const GpuMeshCache::Entry* e = meshes_.Bind(*b.mesh);
        if (!e) {
            continue;
        }
        GpuMeshCache::BindInstances(shadowInstanceVbo_, static_cast<size_t>(b.first) * sizeof(InstanceData));
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<size_t>(b.indexStart) * sizeof(uint32_t)),
                                static_cast<GLsizei>(b.count));
        ++counters.drawCalls;
        ++counters.shadowDrawCalls;
        counters.triangles += static_cast<size_t>(b.indexCount / 3) * b.count;
    }
    counters.shadowCasters += shadowBatches_.instances().size();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    return true;
}

void SceneRenderer::DrawSky(const RenderWorld& world, const Camera& cam, const Sun& sun,
                            FrameCounters& counters) {
    const RenderSettings& rs = world.settings();
    if (!rs.skybox || !sky_.valid()) {
        return;
    }
    const MaterialProperties& p = rs.skybox->props;
    const glm::vec3 horizon = rs.fog.enabled ? rs.fog.color : rs.ambient.equator;
    auto pick = [&](const char* name, glm::vec3 fallback) {
        const glm::vec4* c = p.FindColor(name);
        return c ? glm::vec3(*c) : fallback;
    };
    const glm::vec3 zenith = pick("_SkyColor1", rs.skyZenith);
    const glm::vec3 middle = pick("_SkyColor2", horizon);
    const glm::vec3 ground = pick("_SkyColor3", glm::mix(horizon, rs.ambient.ground, 0.5f));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glUseProgram(sky_.id());
    const glm::mat4 inv = glm::inverse(cam.viewProjectionMatrix());
    glUniformMatrix4fv(sky_.Uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
    const glm::vec3 eye = cam.transform().position();
    glUniform3fv(sky_.Uniform("uCamPos"), 1, glm::value_ptr(eye));
    glUniform3fv(sky_.Uniform("uZenith"), 1, glm::value_ptr(zenith));
    glUniform3fv(sky_.Uniform("uHorizon"), 1, glm::value_ptr(middle));
    glUniform3fv(sky_.Uniform("uGround"), 1, glm::value_ptr(ground));
    glUniform1i(sky_.Uniform("uHasSun"), sun.light ? 1 : 0);
    glUniform3fv(sky_.Uniform("uSunDir"), 1, glm::value_ptr(sun.direction));
    glUniform3fv(sky_.Uniform("uSunColor"), 1, glm::value_ptr(sun.color));
    glUniform1i(sky_.Uniform("uDirectOut"), post_.hdr() ? 0 : 1);
    PostProcess::SetGrading(sky_, rs.grading);
    glBindVertexArray(quadVao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    ++counters.drawCalls;
    counters.triangles += 2;
}

void SceneRenderer::SetLitUniforms(const RenderWorld& world, const Camera& cam, const Sun& sun, bool shadows,
                                   ShadowQuality quality) {
    const RenderSettings& rs = world.settings();
    glUseProgram(lit_.id());
    const glm::mat4 vp = cam.viewProjectionMatrix();
    const glm::vec3 eye = cam.transform().position();
    glUniformMatrix4fv(lit_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniform3fv(lit_.Uniform("uCamPos"), 1, glm::value_ptr(eye));
    glUniform3fv(lit_.Uniform("uAmbSky"), 1, glm::value_ptr(rs.ambient.sky));
    glUniform3fv(lit_.Uniform("uAmbEquator"), 1, glm::value_ptr(rs.ambient.equator));
    glUniform3fv(lit_.Uniform("uAmbGround"), 1, glm::value_ptr(rs.ambient.ground));
    glUniform1i(lit_.Uniform("uFog"), rs.fog.enabled ? 1 : 0);
    glUniform3fv(lit_.Uniform("uFogColor"), 1, glm::value_ptr(rs.fog.color));
    glUniform2f(lit_.Uniform("uFogRange"), rs.fog.start, rs.fog.end);
    glUniform3fv(lit_.Uniform("uRimColor"), 1, glm::value_ptr(rs.rim.color));
    glUniform1f(lit_.Uniform("uRimPower"), std::max(rs.rim.power, 0.1f));
    glUniform1f(lit_.Uniform("uRimFill"), std::max(rs.rim.fill, 0.0f));
    glUniform1i(lit_.Uniform("uHasSun"), sun.light ? 1 : 0);
    glUniform3fv(lit_.Uniform("uSunDir"), 1, glm::value_ptr(sun.direction));
    glUniform3fv(lit_.Uniform("uSunColor"), 1, glm::value_ptr(sun.color));
    glm::vec3 dirDir[3], dirColor[3], pPos[8], pColor[8];
    float pRange[8];
    int nd = 0, np = 0;
    for (const Light* l : world.lights()) {
        if (l == sun.light) {
            continue;
        }
        if (l->type() == LightType::Directional && nd < 3) {
            dirDir[nd] = l->direction();
            dirColor[nd++] = l->color() * l->intensity();
        } else if (l->type() == LightType::Point && np < 8) {
            pPos[np] = l->transform().position();
            pColor[np] = l->color() * l->intensity();
            pRange[np++] = l->range();
        }
    }
    glUniform1i(lit_.Uniform("uDirCount"), nd);
    glUniform1i(lit_.Uniform("uPointCount"), np);
    if (nd) {
        glUniform3fv(lit_.Uniform("uDirDir"), nd, glm::value_ptr(dirDir[0]));
        glUniform3fv(lit_.Uniform("uDirColor"), nd, glm::value_ptr(dirColor[0]));
    }
    if (np) {
        glUniform3fv(lit_.Uniform("uPointPos"), np, glm::value_ptr(pPos[0]));
        glUniform3fv(lit_.Uniform("uPointColor"), np, glm::value_ptr(pColor[0]));
        glUniform1fv(lit_.Uniform("uPointRange"), np, pRange);
    }
    glUniformMatrix4fv(lit_.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj_));
    glUniform1i(lit_.Uniform("uShadowTaps"), !shadows ? 0 : quality == ShadowQuality::Low ? 1 : 2);
    glUniform1f(lit_.Uniform("uShadowTexel"), shadowTexel_);
    // Half a texel of the map along the normal, in metres, keeps lit faces free of acne.
    glUniform1f(lit_.Uniform("uNormalOffset"),
                shadows ? 0.02f * 2048.0f / static_cast<float>(shadowMap_.size()) : 0.0f);
    glUniform1f(lit_.Uniform("uShadowDistance"), rs.shadowDistance);
    glUniform1i(lit_.Uniform("uDirectOut"), post_.hdr() ? 0 : 1);
    PostProcess::SetGrading(lit_, rs.grading);
    glUniform1i(lit_.Uniform("uMainTex"), 0);
    glUniform1i(lit_.Uniform("uShadowMap"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap_.texture() : shadowMap_.dummy());
    glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::DrawBatchesOf(const DrawBatches& batches, GLuint instanceVbo, bool transparent,
                                  FrameCounters& counters) {
    const GLint uMainST = lit_.Uniform("uMainST"), uTiling = lit_.Uniform("uWorldTiling"),
                uGloss = lit_.Uniform("uGloss"), uUnlit = lit_.Uniform("uUnlit"),
                uRim = lit_.Uniform("uRimScale");
    bool blending = false;
    BlendMode blend = BlendMode::Opaque;
    for (const DrawBatch& b : batches.batches()) {
        if (b.transparent != transparent) {
            continue;
        }
        const GpuMeshCache::Entry* e = meshes_.Bind(*b.mesh);
        if (!e) {
            continue;
        }
        const Material* m = b.material;
        glBindTexture(GL_TEXTURE_2D, b.texture ? textures_.Texture(b.texture->texture) : textures_.White());
        const glm::vec4 st =
            b.texture ? glm::vec4(b.texture->scale, b.texture->offset) : glm::vec4(1, 1, 0, 0);
        glUniform4fv(uMainST, 1, glm::value_ptr(st));
        const float* tiling = m ? m->props.FindFloat(kWorldTiling) : nullptr;
        glUniform1f(uTiling, tiling ? std::max(*tiling, 0.0f) : 0.0f);
        const float* gloss = m ? m->props.FindFloat(kGlossiness) : nullptr;
        glUniform1f(uGloss, gloss ? std::clamp(*gloss, 0.0f, 1.0f) : 0.1f);
        glUniform1i(uUnlit, m && m->shader != "Lit" ? 1 : 0);
        // Scenery does not need its outline lifted: only what moves gets the rim.
        glUniform1f(uRim, dynamic_cast<const StaticBatch*>(b.renderer) ? 0.0f : 1.0f);
        if (b.transparent != blending || (b.transparent && m && m->blend != blend)) {
            blending = b.transparent;
            blend = m ? m->blend : BlendMode::Opaque;
            if (blending) {
                glEnable(GL_BLEND);
                glDepthMask(GL_FALSE);
                glBlendFunc(GL_SRC_ALPHA, blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        GpuMeshCache::BindInstances(instanceVbo, static_cast<size_t>(b.first) * sizeof(InstanceData));
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<size_t>(b.indexStart) * sizeof(uint32_t)),
                                static_cast<GLsizei>(b.count));
        ++counters.drawCalls;
        counters.triangles += static_cast<size_t>(b.indexCount / 3) * b.count;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::Draw(RenderWorld& world, glm::ivec2 screen, FrameCounters& counters) {
    post_.Begin(screen);
    Camera* cam = world.mainCamera();
    const glm::vec4 clear = cam ? cam->clearColor() : glm::vec4(0.1f, 0.1f, 0.1f, 1.0f);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!cam || !lit_.valid()) {
        post_.End(world.settings().grading, OverlayDesaturation(world), screen, counters);
        DrawOverlays(world, counters);
        return;
    }
    cam->SetScreenSize(screen.x, screen.y);
    // Effects may move the camera for this picture only; onPostRender puts it back.
    cam->onPreRender.Invoke();
    const RenderSettings& rs = world.settings();
    const ShadowQuality quality = forcedShadows_ ? *forcedShadows_ : rs.shadows;
    const Sun sun = FindSun(world);
    const bool shadows = quality != ShadowQuality::Off && DrawShadowMap(world, *cam, sun, quality, counters);
    if (shadows) {
        post_.Begin(screen);
    }

    world.BuildDrawList(*cam, items_);
    batches_.Build(items_, cam->transform().position());
    Upload(instanceVbo_, batches_.instances());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    SetLitUniforms(world, *cam, sun, shadows, quality);
    // Opaque first, then the sky where they left the far plane, then what blends over both.
    DrawBatchesOf(batches_, instanceVbo_, false, counters);
    DrawSky(world, *cam, sun, counters);
    glUseProgram(lit_.id());
    DrawBatchesOf(batches_, instanceVbo_, true, counters);
    DrawParticles(world, *cam, counters);
    cam->onPostRender.Invoke();

    post_.End(rs.grading, OverlayDesaturation(world), screen, counters);
    DrawOverlays(world, counters);
    meshes_.EndFrame();
}

void SceneRenderer::DrawParticles(RenderWorld& world, const Camera& cam, FrameCounters& counters) {
    particles_.clear();
    for (const ParticleSystem* ps : world.particleSystems()) {
        const bool local = ps->def().space == SimulationSpace::Local;
        const glm::mat4 m = local ? ps->transform().localToWorld() : glm::mat4(1.0f);
        for (const auto& p : ps->particles()) {
            particles_.push_back(
                {local ? glm::vec3(m * glm::vec4(p.position, 1.0f)) : p.position, p.size, p.color});
        }
    }
    if (particles_.empty() || !particle_.valid()) {
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUseProgram(particle_.id());
    const glm::mat4 vp = cam.viewProjectionMatrix();
    glUniformMatrix4fv(particle_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
    const glm::vec3 right = cam.transform().right(), up = cam.transform().up();
    glUniform3fv(particle_.Uniform("uRight"), 1, glm::value_ptr(right));
    glUniform3fv(particle_.Uniform("uUp"), 1, glm::value_ptr(up));
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particles_.size() * sizeof(ParticleInstance)),
                 particles_.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(particles_.size()));
    ++counters.drawCalls;
    counters.triangles += 2 * particles_.size();
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

Desaturation SceneRenderer::OverlayDesaturation(const RenderWorld& world) const {
    Desaturation d;
    for (const auto& o : world.overlays()) {
        if (o->visible() && o->effect == OverlayEffect::Desaturate && o->color.a > d.amount) {
            d.amount = std::min(o->color.a, 1.0f);
            d.tint = glm::vec3(o->color);
        }
    }
    return d;
}

void SceneRenderer::DrawOverlays(const RenderWorld& world, FrameCounters& counters) {
    if (!overlay_.valid()) {
        return;
    }
    shownOverlays_.clear();
    for (const auto& o : world.overlays()) {
        // With post-processing the desaturation was part of the picture's last pass.
        if (o->visible() && (o->effect != OverlayEffect::Desaturate || !post_.hdr())) {
            shownOverlays_.push_back(o.get());
        }
    }
    if (shownOverlays_.empty()) {
        return;
    }
    std::stable_sort(shownOverlays_.begin(), shownOverlays_.end(),
                     [](const ScreenOverlay* a, const ScreenOverlay* b) { return a->order < b->order; });
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glUseProgram(overlay_.id());
    glUniform1i(overlay_.Uniform("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(quadVao_);
    for (const ScreenOverlay* o : shownOverlays_) {
        glBlendFunc(GL_SRC_ALPHA, o->blend == OverlayBlend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glm::vec4 color = o->color;
        if (o->effect == OverlayEffect::Desaturate) {
            // Without the post pass: a veil of grey instead of the colour's loss.
            color = {0.45f, 0.45f, 0.45f, o->color.a * 0.5f};
        }
        glUniform4fv(overlay_.Uniform("uColor"), 1, glm::value_ptr(color));
        glUniform1i(overlay_.Uniform("uEdges"), o->effect == OverlayEffect::Edges ? 1 : 0);
        const bool textured = o->effect == OverlayEffect::Tint && !o->texture.empty();
        glBindTexture(GL_TEXTURE_2D, textured ? textures_.Sprite(o->texture) : textures_.White());
        glDrawArrays(GL_TRIANGLES, 0, 6);
        ++counters.drawCalls;
        counters.triangles += 2;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

} // namespace horde::frontend
