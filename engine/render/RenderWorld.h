#pragma once
// What a backend draws from a scene: the registered renderers, lights, particle systems and
// cameras, the named full-screen overlays, and the scene-wide settings (fog, ambient light,
// sky, rim light, colour grading, shadow quality). Components register themselves while active
// and enabled, so the lists hold exactly what is live.
//
//   auto& world = engine::render::RenderWorld::Of(scene);   // added on first use
//   const Camera* cam = world.mainCamera();
//   world.BuildDrawList(*cam, items);                        // renderers the camera can see
//   world.BuildShadowCasterList(lightViewProj, casters);     // what the sun's map must hold
//   world.Overlay("DamageFlash").color = {1, 0, 0, 0.5f};
//   world.settings().shadows = engine::render::ShadowQuality::Low;
//
// Lists are valid until the scene runs more game code; read them between frames.
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/scene/SceneSystem.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

namespace engine::render {

struct FogSettings {
    bool enabled = false;
    glm::vec3 color{0.5f, 0.5f, 0.5f};
    float start = 20.0f; // linear fog, metres from the camera
    float end = 120.0f;
};

struct AmbientSettings {
    glm::vec3 sky{0.45f, 0.5f, 0.6f};
    glm::vec3 equator{0.35f, 0.35f, 0.35f};
    glm::vec3 ground{0.2f, 0.18f, 0.16f};
};

// Light that keeps what moves readable against dark backgrounds: on the edges that turn away
// from the camera, color x (1 - n.v)^power, and over the whole surface as a light from the
// camera, color x fill x the surface's colour. Black: none. Merged scenery gets neither.
struct RimSettings {
    glm::vec3 color{0.0f};
    float power = 3.0f;
    float fill = 0.0f;
};

// Applied to the lit picture before it is shown: exposure (a factor on the light), contrast
// around mid-grey, saturation (0 = grey), a per-channel gain and the vignette's strength
// (0 = none; 1 = black corners).
struct ColorGrading {
    float exposure = 1.0f;
    float contrast = 1.0f;
    float saturation = 1.0f;
    glm::vec3 gain{1.0f};
    float vignette = 0.25f;
};

enum class ShadowQuality : uint8_t { Off, Low, High };
// "off", "low", "high"; false (out unchanged) for any other text.
bool ParseShadowQuality(std::string_view text, ShadowQuality& out);
const char* ToString(ShadowQuality quality);

// The sky is a gradient from the zenith to the horizon (the fog's colour, so distant scenery
// melts into it) and down to the ground colour below it, with the sun's disc where the first
// directional light comes from. A sky material's "_SkyColor1", "_SkyColor2" and "_SkyColor3"
// (zenith, horizon, ground), when set, replace those colours.
struct RenderSettings {
    FogSettings fog;
    AmbientSettings ambient;
    MaterialPtr skybox; // null: the camera's clear colour
    glm::vec3 skyZenith{0.35f, 0.5f, 0.8f};
    RimSettings rim;
    ColorGrading grading;
    ShadowQuality shadows = ShadowQuality::High;
    float shadowDistance = 40.0f; // metres from the camera that the sun's shadow map covers
};

class RenderWorld : public SceneSystem {
public:
    // The scene's render world, added to the scene when it has none.
    static RenderWorld& Of(Scene& scene);

    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }

    // The camera to draw with: the highest-depth main candidate, else the highest-depth camera;
    // null when there is none.
    Camera* mainCamera() const;

    // Fills `out` (cleared first) with what `camera` sees: renderers on its culling mask whose
    // bounds touch its frustum (static renderers merged into a batch are drawn by the batch).
    // Keeps `out`'s capacity, so a reused vector allocates nothing.
    void BuildDrawList(const Camera& camera, std::vector<DrawItem>& out) const;
    // The same for a shadow map: opaque renderers that cast shadows, are shown and whose bounds
    // touch the box that `viewProj` (the light's orthographic view and projection) maps to clip
    // space. Layers are not filtered.
    void BuildShadowCasterList(const glm::mat4& viewProj, std::vector<DrawItem>& out) const;

    // The overlay named `name`, created invisible on first use.
    ScreenOverlay& Overlay(std::string_view name);
    // Null when no overlay has that name.
    const ScreenOverlay* FindOverlay(std::string_view name) const;
    // Every overlay, in creation order (backends draw them by `order`).
    const std::vector<std::unique_ptr<ScreenOverlay>>& overlays() const { return overlays_; }

    RenderSettings& settings() { return settings_; }
    const RenderSettings& settings() const { return settings_; }

    // Sets every camera's screen size, and that of cameras enabled later.
    void SetScreenSize(int width, int height);
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    // Registration, called by the components.
    void Add(Renderer& r) { Insert(renderers_, r); }
    void Remove(Renderer& r) { Erase(renderers_, r); }
    void Add(Light& l) { Insert(lights_, l); }
    void Remove(Light& l) { Erase(lights_, l); }
    void Add(ParticleSystem& p) { Insert(particles_, p); }
    void Remove(ParticleSystem& p) { Erase(particles_, p); }
    void Add(Camera& c);
    void Remove(Camera& c) { Erase(cameras_, c); }

private:
    template <class T> static void Insert(std::vector<T*>& list, T& item) {
        if (item.registryIndex_ != SIZE_MAX) {
            return;
        }
        item.registryIndex_ = list.size();
        list.push_back(&item);
    }
    template <class T> static void Erase(std::vector<T*>& list, T& item) {
        size_t i = item.registryIndex_;
        if (i >= list.size() || list[i] != &item) {
            return;
        }
        list[i] = list.back();
        list[i]->registryIndex_ = i;
        list.pop_back();
        item.registryIndex_ = SIZE_MAX;
    }

    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particles_;
    std::vector<Camera*> cameras_;
    std::vector<std::unique_ptr<ScreenOverlay>> overlays_;
    RenderSettings settings_;
    int width_ = 1080;
    int height_ = 1920;
    bool screenSizeSet_ = false;
};

} // namespace engine::render
