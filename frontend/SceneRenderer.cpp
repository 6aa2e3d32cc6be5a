#include "frontend/SceneRenderer.h"

#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace horde::frontend {

namespace {
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    gl_Position = uViewProj * w;
}
)";
const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uMainST;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uUnlit;
uniform vec3 uAmbSky;
uniform vec3 uAmbEquator;
uniform vec3 uAmbGround;
uniform int uDirCount;
uniform vec3 uDirDir[4];
uniform vec3 uDirColor[4];
uniform int uPointCount;
uniform vec3 uPointPos[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
uniform vec3 uCamPos;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 light = vec3(1.0);
    if (uUnlit == 0) {
        float up = n.y;
        light = up >= 0.0 ? mix(uAmbEquator, uAmbSky, up) : mix(uAmbEquator, uAmbGround, -up);
        for (int i = 0; i < 4; ++i) {
            if (i >= uDirCount) break;
            light += uDirColor[i] * max(dot(n, -uDirDir[i]), 0.0);
        }
        for (int i = 0; i < 8; ++i) {
            if (i >= uPointCount) break;
            vec3 d = uPointPos[i] - vWorld;
            float dist = length(d);
            float fall = clamp(1.0 - dist / max(uPointRange[i], 0.001), 0.0, 1.0);
            light += uPointColor[i] * max(dot(n, d / max(dist, 0.0001)), 0.0) * fall * fall;
        }
    }
    vec4 albedo = uColor * vColor * texture(uMainTex, vUv * uMainST.xy + uMainST.zw);
    vec3 c = albedo.rgb * light + uEmission;
    if (uFog != 0) {
        float f = clamp((length(vWorld - uCamPos) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        c = mix(c, uFogColor, f);
    }
    fragColor = vec4(c, albedo.a);
}
)";
const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 iPos;
layout(location = 2) in float iSize;
layout(location = 3) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec4 vColor;
out vec2 vCorner;
void main() {
    vec3 p = iPos + (uRight * aCorner.x + uUp * aCorner.y) * iSize;
    vColor = iColor;
    vCorner = aCorner;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";
const char* kParticleFragment = R"(
in vec4 vColor;
in vec2 vCorner;
out vec4 fragColor;
void main() {
    float r = length(vCorner) * 2.0;
    if (r > 1.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - r * r));
}
)";
const char* kOverlayVertex = R"(
layout(location = 0) in vec2 aCorner;
void main() { gl_Position = vec4(aCorner * 2.0, 0.0, 1.0); }
)";
const char* kOverlayFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";
} // namespace

SceneRenderer::~SceneRenderer() {
    for (auto& [mesh, g] : meshes_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteVertexArrays(1, &overlayVao_);
    glDeleteBuffers(1, &quadVbo_);
    glDeleteBuffers(1, &instanceVbo_);
}

bool SceneRenderer::Init(bool gles) {
    bool ok = lit_.Build("lit", kLitVertex, kLitFragment, gles);
    ok = particle_.Build("particle", kParticleVertex, kParticleFragment, gles) && ok;
    ok = overlay_.Build("overlay", kOverlayVertex, kOverlayFragment, gles) && ok;
    const float corners[12] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glGenBuffers(1, &instanceVbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const GLsizei stride = sizeof(Instance);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Instance, position)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Instance, size)));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(3, 1);
    // Overlays use the same corners without the per-instance streams.
    glGenVertexArrays(1, &overlayVao_);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    return ok;
}

SceneRenderer::GpuMesh* SceneRenderer::Upload(const engine::render::Mesh& mesh) {
    GpuMesh& g = meshes_[&mesh];
    if (g.version == mesh.version) {
        return g.ok ? &g : nullptr;
    }
    g.version = mesh.version;
    g.ok = mesh.Validate() && !mesh.indices.empty();
    if (!g.ok) {
        engine::Log::Error("Mesh '" + mesh.name + "' cannot be drawn: its arrays are inconsistent");
        return nullptr;
    }
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    std::vector<float> data;
    data.reserve(mesh.positions.size() * 12);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3& p = mesh.positions[i];
        const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        const glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    const GLsizei stride = 12 * sizeof(float);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    glBindVertexArray(0);
    return &g;
}

void SceneRenderer::Draw(engine::render::RenderWorld& world, glm::ivec2 screen) {
    using namespace engine::render;
    drawCalls_ = 0;
    glViewport(0, 0, screen.x, screen.y);
    Camera* cam = world.mainCamera();
    const glm::vec4 clear = cam ? cam->clearColor() : glm::vec4(0.1f, 0.1f, 0.1f, 1.0f);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!cam || !lit_.valid()) {
        DrawOverlays(world);
        return;
    }
    cam->SetScreenSize(screen.x, screen.y);
    // Effects may move the camera for this picture only; onPostRender puts it back.
    cam->onPreRender.Invoke();
    world.BuildDrawList(*cam, items_);
    // Opaque first; transparent after, far to near.
    const glm::vec3 eye = cam->transform().position();
    std::stable_sort(items_.begin(), items_.end(), [&](const DrawItem& a, const DrawItem& b) {
        const bool ta = a.material && a.material->blend != BlendMode::Opaque;
        const bool tb = b.material && b.material->blend != BlendMode::Opaque;
        if (ta != tb) {
            return !ta;
        }
        if (!ta) {
            return false;
        }
        return glm::distance(glm::vec3(a.model[3]), eye) > glm::distance(glm::vec3(b.model[3]), eye);
    });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glUseProgram(lit_.id());
    const glm::mat4 vp = cam->viewProjectionMatrix();
    glUniformMatrix4fv(lit_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniform3fv(lit_.Uniform("uCamPos"), 1, glm::value_ptr(eye));
    const RenderSettings& rs = world.settings();
    glUniform3fv(lit_.Uniform("uAmbSky"), 1, glm::value_ptr(rs.ambient.sky));
    glUniform3fv(lit_.Uniform("uAmbEquator"), 1, glm::value_ptr(rs.ambient.equator));
    glUniform3fv(lit_.Uniform("uAmbGround"), 1, glm::value_ptr(rs.ambient.ground));
    glUniform1i(lit_.Uniform("uFog"), rs.fog.enabled ? 1 : 0);
    glUniform3fv(lit_.Uniform("uFogColor"), 1, glm::value_ptr(rs.fog.color));
    glUniform2f(lit_.Uniform("uFogRange"), rs.fog.start, rs.fog.end);
    glm::vec3 dirDir[4], dirColor[4], pPos[8], pColor[8];
    float pRange[8];
    int nd = 0, np = 0;
    for (const Light* l : world.lights()) {
        if (l->type() == LightType::Directional && nd < 4) {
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
    const GLint uModel = lit_.Uniform("uModel"), uNormal = lit_.Uniform("uNormalMat");
    const GLint uColor = lit_.Uniform("uColor"), uEmission = lit_.Uniform("uEmission"),
                uUnlit = lit_.Uniform("uUnlit");
    const GLint uMainST = lit_.Uniform("uMainST");
    glUniform1i(lit_.Uniform("uMainTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    bool blending = false;
    for (const DrawItem& item : items_) {
        if (!item.mesh) {
            continue;
        }
        GpuMesh* g = Upload(*item.mesh);
        if (!g) {
            continue;
        }
        glm::vec4 color{1.0f, 0.0f, 1.0f, 1.0f}; // no material: magenta
        glm::vec4 emission{0.0f};
        bool unlit = false;
        const bool transparent = item.material && item.material->blend != BlendMode::Opaque;
        if (item.material) {
            color = item.material->props.GetColor(kColor, glm::vec4(1.0f));
            emission = item.material->props.GetColor(kEmissionColor, glm::vec4(0.0f));
            unlit = item.material->shader == "Unlit";
        }
        if (item.block) {
            color = item.block->GetColor(kColor, color);
            emission = item.block->GetColor(kEmissionColor, emission);
        }
        const TextureProperty* tex = item.block ? item.block->FindTexture(kMainTex) : nullptr;
        if (!tex && item.material) {
            tex = item.material->props.FindTexture(kMainTex);
        }
        glBindTexture(GL_TEXTURE_2D, tex ? textures_.Texture(tex->texture) : textures_.White());
        const glm::vec4 st = tex ? glm::vec4(tex->scale, tex->offset) : glm::vec4(1, 1, 0, 0);
        glUniform4fv(uMainST, 1, glm::value_ptr(st));
        if (transparent != blending) {
            blending = transparent;
            if (blending) {
                glEnable(GL_BLEND);
                glDepthMask(GL_FALSE);
                if (item.material->blend == BlendMode::Additive) {
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                } else {
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                }
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(uNormal, 1, GL_FALSE, glm::value_ptr(normalMat));
        glUniform4fv(uColor, 1, glm::value_ptr(color));
        glUniform3fv(uEmission, 1, glm::value_ptr(glm::vec3(emission)));
        glUniform1i(uUnlit, unlit ? 1 : 0);
        const SubMesh sm = item.mesh->subMesh(item.subMesh);
        glBindVertexArray(g->vao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(sm.indexStart) * sizeof(uint32_t)));
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawParticles(world, *cam);
    cam->onPostRender.Invoke();
    DrawOverlays(world);
}

void SceneRenderer::DrawParticles(engine::render::RenderWorld& world, const engine::render::Camera& cam) {
    if (!particle_.valid()) {
        return;
    }
    instances_.clear();
    for (const engine::render::ParticleSystem* ps : world.particleSystems()) {
        const bool local = ps->def().space == engine::render::SimulationSpace::Local;
        const glm::mat4 m = local ? ps->transform().localToWorld() : glm::mat4(1.0f);
        for (const auto& p : ps->particles()) {
            instances_.push_back(
                {local ? glm::vec3(m * glm::vec4(p.position, 1.0f)) : p.position, p.size, p.color});
        }
    }
    if (instances_.empty()) {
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
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(instances_.size()));
    ++drawCalls_;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::DrawOverlays(engine::render::RenderWorld& world) {
    if (!overlay_.valid()) {
        return;
    }
    std::vector<const engine::render::ScreenOverlay*> shown;
    for (const auto& o : world.overlays()) {
        if (o->visible()) {
            shown.push_back(o.get());
        }
    }
    if (shown.empty()) {
        return;
    }
    std::stable_sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->order < b->order; });
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glUseProgram(overlay_.id());
    glBindVertexArray(overlayVao_);
    for (const auto* o : shown) {
        if (o->blend == engine::render::OverlayBlend::Additive) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        glUniform4fv(overlay_.Uniform("uColor"), 1, glm::value_ptr(o->color));
        glDrawArrays(GL_TRIANGLES, 0, 6);
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

} // namespace horde::frontend
