#pragma once
// A set of named shader properties: colours (RGBA), floats and textures (a texture name with a
// scale and offset). Materials hold one; renderers hold another as a per-renderer override block.
//
// Names follow the shader's conventions ("_Color", "_EmissionColor", "_MainTex", "_YPanning").
// Setters add the property when absent. Getters of an absent property warn once per name and
// return the fallback; Has... answers without warning. NaN values are refused with a warning.
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

struct TextureProperty {
    std::string texture; // asset name; empty = none
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};
};

class MaterialProperties {
public:
    // `owner` names the material or renderer in warnings.
    explicit MaterialProperties(std::string owner = {}) : owner_(std::move(owner)) {}

    bool HasColor(std::string_view name) const { return Find(colors_, name) != nullptr; }
    bool HasFloat(std::string_view name) const { return Find(floats_, name) != nullptr; }
    bool HasTexture(std::string_view name) const { return Find(textures_, name) != nullptr; }

    void SetColor(std::string_view name, const glm::vec4& value);
    void SetFloat(std::string_view name, float value);
    void SetTexture(std::string_view name, std::string texture);
    void SetTextureScale(std::string_view name, const glm::vec2& scale);
    void SetTextureOffset(std::string_view name, const glm::vec2& offset);

    // Fallbacks: white, 0, an empty texture property.
    glm::vec4 GetColor(std::string_view name, const glm::vec4& fallback = glm::vec4(1.0f)) const;
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    TextureProperty GetTexture(std::string_view name) const;

    // Pointers for readers that test and read in one go; null when absent (no warning).
    const glm::vec4* FindColor(std::string_view name) const { return Find(colors_, name); }
    const float* FindFloat(std::string_view name) const { return Find(floats_, name); }
    const TextureProperty* FindTexture(std::string_view name) const { return Find(textures_, name); }

    // Copies every property of `other` over this set (used to apply a block on a material).
    void Overlay(const MaterialProperties& other);
    void Clear();
    bool empty() const { return colors_.empty() && floats_.empty() && textures_.empty(); }

    template <class T> using Entries = std::vector<std::pair<std::string, T>>;
    const Entries<glm::vec4>& colors() const { return colors_; }
    const Entries<float>& floats() const { return floats_; }
    const Entries<TextureProperty>& textures() const { return textures_; }

    const std::string& owner() const { return owner_; }
    void SetOwner(std::string owner) { owner_ = std::move(owner); }

private:
    template <class T> static const T* Find(const Entries<T>& list, std::string_view name) {
        for (const auto& [n, v] : list) {
            if (n == name) {
                return &v;
            }
        }
        return nullptr;
    }
    template <class T> static T& FindOrAdd(Entries<T>& list, std::string_view name) {
        for (auto& [n, v] : list) {
            if (n == name) {
                return v;
            }
        }
        list.emplace_back(std::string(name), T{});
        return list.back().second;
    }
    void WarnMissing(const char* kind, std::string_view name) const;

    std::string owner_;
    Entries<glm::vec4> colors_;
    Entries<float> floats_;
    Entries<TextureProperty> textures_;
};

} // namespace engine::render
