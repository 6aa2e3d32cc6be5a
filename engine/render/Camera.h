#pragma once
// The camera: a perspective projection at its object's transform, looking along forward (+Z).
//
// Screen points are in pixels from the bottom-left corner; their z is the distance in front of
// the camera along its forward axis (negative behind). Viewport points are the same in 0..1.
//
//   glm::vec3 s = cam->WorldToScreenPoint(zombieHead);    // s.z < 0: behind the camera
//   Ray r = cam->ScreenPointToRay({w / 2, h / 2});          // the crosshair ray
//   glm::vec3 p = cam->ViewportToWorldPoint({0.5f, 0.5f, 2.0f});
//
// Render hooks: a backend raises onPreRender just before drawing with this camera and
// onPostRender just after, so effects can offset the camera for the picture only (a shake that
// must not move the camera's logical position) and put it back.
//
// View matrix: world -> GL eye space, forward mapped onto -Z. Mapping the engine's axes (right,
// up, forward) onto GL's (right, up, back) mirrors Z, so triangles that face the camera wind
// clockwise on screen: backends set glFrontFace(GL_CW) (or cull nothing).
#include "engine/event/Event.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine::render {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f}; // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct CameraDef {
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 500.0f;
    float depth = 0.0f;         // among several cameras, the highest draws last
    uint32_t cullingMask = ~0u; // bit per layer
    glm::vec4 clearColor{0.19f, 0.3f, 0.47f, 1.0f};
    bool main = true;          // candidate for RenderWorld::mainCamera
    bool depthTexture = false; // the backend also renders a depth texture for effects
};

class Camera : public Component {
public:
    Camera() = default;
    explicit Camera(const CameraDef& def) : def_(def) {}

    float fieldOfView() const { return def_.fieldOfView; }
    // Clamped to 1..179 degrees; NaN ignored with a warning.
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return def_.nearClip; }
    float farClipPlane() const { return def_.farClip; }
    // Refused with a warning unless 0 < near < far.
    void SetClipPlanes(float nearClip, float farClip);
    float depth() const { return def_.depth; }
    void SetDepth(float d) { def_.depth = d; }
    uint32_t cullingMask() const { return def_.cullingMask; }
    void SetCullingMask(uint32_t mask) { def_.cullingMask = mask; }
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (def_.cullingMask >> layer) & 1u; }
    const glm::vec4& clearColor() const { return def_.clearColor; }
    void SetClearColor(const glm::vec4& c) { def_.clearColor = c; }
    bool isMainCandidate() const { return def_.main; }
    bool rendersDepthTexture() const { return def_.depthTexture; }
    void SetRenderDepthTexture(bool on) { def_.depthTexture = on; }

    // Screen size in pixels (the window sets it; RenderWorld::SetScreenSize sets every camera).
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // Sizes below 1 are refused with a warning.
    void SetScreenSize(int width, int height);
    float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // `screen.z` is the distance in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    // Ray from the near plane through the pixel (x, y).
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

    // True when a sphere touches the view frustum.
    bool SphereInFrustum(const glm::vec3& centre, float radius) const;

    Event<> onPreRender;
    Event<> onPostRender;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    CameraDef def_;
    int width_ = 1080;
    int height_ = 1920;
    size_t registryIndex_ = SIZE_MAX;
};

} // namespace engine::render
