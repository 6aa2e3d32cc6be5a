#pragma once
// A material: a name, a shader name, a render mode and named properties. Materials are shared
// assets (std::shared_ptr<Material>): changing a shared material changes every renderer using it;
// Clone() makes a private copy (the copy's name is the caller's).
//
//   auto m = engine::render::MakeMaterial("Zombie", {0.4f, 0.6f, 0.3f, 1});
//   m->props.SetColor("_EmissionColor", {0, 0, 0, 1});
//   auto flash = m->Clone("Zombie_blink");
//
// The built-in lit shader reads "_Color" (the tint, times the vertex colours), "_MainTex" (the
// base texture with scale and offset), "_EmissionColor" (added light, so it reads in the dark),
// "_Glossiness" (0 matte .. 1 shiny) and "_WorldTiling" (metres per texture repeat, tiled in
// world space along the axis a surface faces; 0 uses the mesh's uvs); other names are carried
// for the game's own use.
#include "engine/render/MaterialProperties.h"

#include <memory>
#include <string>

namespace engine::render {

enum class BlendMode : uint8_t { Opaque, Transparent, Additive };

// Property names the built-in shaders read.
inline constexpr const char* kColor = "_Color";
inline constexpr const char* kMainTex = "_MainTex";
inline constexpr const char* kEmissionColor = "_EmissionColor";
inline constexpr const char* kGlossiness = "_Glossiness";
inline constexpr const char* kWorldTiling = "_WorldTiling";

struct Material {
    explicit Material(std::string name = "Material", std::string shader = "Lit");

    std::string name;
    std::string shader; // "Lit", "Unlit", "Sky", "Particle"... read by the backend
    BlendMode blend = BlendMode::Opaque;
    int renderQueue = 2000; // draw order within a pass: lower first
    MaterialProperties props;

    std::shared_ptr<Material> Clone(std::string newName) const;

    // Shorthands for the main colour and texture.
    glm::vec4 color() const;
    void SetColor(const glm::vec4& c) { props.SetColor(kColor, c); }
    glm::vec2 mainTextureScale() const;
    void SetMainTextureScale(const glm::vec2& s) { props.SetTextureScale(kMainTex, s); }
};

using MaterialPtr = std::shared_ptr<Material>;

// A lit material with "_Color" = colour and a black "_EmissionColor".
MaterialPtr MakeMaterial(std::string name, const glm::vec4& color = glm::vec4(1.0f),
                         std::string shader = "Lit");

} // namespace engine::render
