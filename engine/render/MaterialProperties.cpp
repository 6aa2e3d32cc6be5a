/*
 * Stores colours, floats and textures in three lists searched from the front by exact name.
 * Setters check the value, then go through FindOrAdd; getters go through Find and warn on a miss.
 * Adding a property can move a list's storage, so pointers from the Find functions hold only until
 * the next add or Clear.
 */
#include "engine/render/MaterialProperties.h"

#include "engine/log/WarnOnce.h"

#include <cmath>

namespace engine::render {

namespace {
bool Finite(const glm::vec4& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}
bool Finite(const glm::vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
} // namespace

void MaterialProperties::WarnMissing(const char* kind, std::string_view name) const {
    WarnOnce("Material", owner_ + " has no " + kind + " property " + std::string(name));
}

void MaterialProperties::SetColor(std::string_view name, const glm::vec4& value) {
    // Checked before FindOrAdd, so a refused value neither changes an entry nor creates one.
    // Infinity is refused as well as NaN.
    if (!Finite(value)) {
        WarnOnce("Material", owner_ + ": NaN colour for " + std::string(name) + " ignored");
        return;
    }
    FindOrAdd(colors_, name) = value;
}

void MaterialProperties::SetFloat(std::string_view name, float value) {
    if (!std::isfinite(value)) {
        WarnOnce("Material", owner_ + ": NaN float for " + std::string(name) + " ignored");
        return;
    }
    FindOrAdd(floats_, name) = value;
}

// Replaces only the texture name. An existing entry keeps its scale and offset; a new one starts
// with 1 and 0.
void MaterialProperties::SetTexture(std::string_view name, std::string texture) {
    FindOrAdd(textures_, name).texture = std::move(texture);
}

void MaterialProperties::SetTextureScale(std::string_view name, const glm::vec2& scale) {
    if (!Finite(scale)) {
        WarnOnce("Material", owner_ + ": NaN texture scale for " + std::string(name) + " ignored");
        return;
    }
    // Adds the entry if it is absent, so HasTexture turns true even before a texture name is set.
    FindOrAdd(textures_, name).scale = scale;
}

void MaterialProperties::SetTextureOffset(std::string_view name, const glm::vec2& offset) {
    if (!Finite(offset)) {
        WarnOnce("Material", owner_ + ": NaN texture offset for " + std::string(name) + " ignored");
        return;
    }
    FindOrAdd(textures_, name).offset = offset;
}

glm::vec4 MaterialProperties::GetColor(std::string_view name, const glm::vec4& fallback) const {
    if (const auto* v = Find(colors_, name)) {
        return *v;
    }
    WarnMissing("colour", name);
    return fallback;
}

float MaterialProperties::GetFloat(std::string_view name, float fallback) const {
    if (const auto* v = Find(floats_, name)) {
        return *v;
    }
    WarnMissing("float", name);
    return fallback;
}

TextureProperty MaterialProperties::GetTexture(std::string_view name) const {
    if (const auto* v = Find(textures_, name)) {
        return *v;
    }
    WarnMissing("texture", name);
    return {};
}

// Properties missing from `other` stay as they are. A texture entry is replaced whole: one made by
// SetTextureScale alone also brings its default name and offset.
void MaterialProperties::Overlay(const MaterialProperties& other) {
    for (const auto& [n, v] : other.colors_) {
        FindOrAdd(colors_, n) = v;
    }
    for (const auto& [n, v] : other.floats_) {
        FindOrAdd(floats_, n) = v;
    }
    for (const auto& [n, v] : other.textures_) {
        FindOrAdd(textures_, n) = v;
    }
}

// Keeps the owner name, so later warnings still say whose set it is.
void MaterialProperties::Clear() {
    colors_.clear();
    floats_.clear();
    textures_.clear();
}

} // namespace engine::render
