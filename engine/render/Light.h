#pragma once
// Lights: directional (shines along its object's forward, +Z) or point (at its object's
// position, fading to nothing at `range`). Enabled flag switches it; registered with the
// RenderWorld while active and enabled.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine::render {

enum class LightType : uint8_t { Directional, Point };

struct LightDef {
    LightType type = LightType::Directional;
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f; // point lights only
    bool castShadows = false;
};

class Light : public Component {
public:
    Light() = default;
    explicit Light(const LightDef& def) : def_(def) {}

    LightType type() const { return def_.type; }
    void SetType(LightType t) { def_.type = t; }
    const glm::vec3& color() const { return def_.color; }
    // NaN components are ignored with a warning.
    void SetColor(const glm::vec3& c);
    float intensity() const { return def_.intensity; }
    // Negative or NaN intensities are ignored with a warning.
    void SetIntensity(float i);
    float range() const { return def_.range; }
    void SetRange(float r);
    bool castShadows() const { return def_.castShadows; }

    // World direction the light travels (directional lights).
    glm::vec3 direction() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    LightDef def_;
    size_t registryIndex_ = SIZE_MAX;
};

} // namespace engine::render
