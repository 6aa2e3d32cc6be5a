#pragma once
// What the hit blink needs from rendering: a renderer whose shared material can be swapped, and
// materials with named colour properties and keywords that can be copied. The engine's render
// model plugs in behind these through small adapters.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>
#include <memory>
#include <string_view>

namespace VARN::Damageable {

class BlinkMaterial {
public:
    virtual ~BlinkMaterial() = default;
    virtual bool HasColor(std::string_view property) const = 0;
    // Opaque black when the property is absent.
    virtual glm::vec4 GetColor(std::string_view property) const = 0;
    virtual void SetColor(std::string_view property, const glm::vec4& color) = 0;
    virtual void SetMainColor(const glm::vec4& color) = 0;
    virtual void EnableKeyword(std::string_view keyword) = 0;
    // An independent copy (the blink's private material).
    virtual std::unique_ptr<BlinkMaterial> Clone() const = 0;
};

class BlinkRenderer : public engine::Component {
public:
    // Null when the renderer has no material. The renderer does not own what it is given.
    virtual BlinkMaterial* sharedMaterial() const = 0;
    virtual void SetSharedMaterial(BlinkMaterial* material) = 0;
};

} // namespace VARN::Damageable
