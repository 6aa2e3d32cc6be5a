#pragma once
// Sprite and material textures by name ("<content>/sprites/<name>.png",
// "<content>/textures/<name>.png"), loaded on first use, mipmapped and repeating. A sprite that
// cannot be loaded is logged once and drawn magenta; a material texture is warned about once
// with its name and drawn as a magenta and grey checker, so both are easy to spot.
#include "frontend/Gl.h"

#include <string>
#include <unordered_map>

namespace horde::frontend {

class TextureCache {
public:
    explicit TextureCache(std::string contentDir) : contentDir_(std::move(contentDir)) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Plain white (untextured quads), the missing-sprite magenta and the missing-texture checker.
    GLuint White();
    GLuint Missing();
    GLuint Checker();
    // The sprite's texture; Missing() when it cannot be loaded; White() for an empty name.
    GLuint Sprite(const std::string& name) { return Load("sprites", "Sprite", name, false); }
    // A material texture from "<content>/textures/<name>.png"; Checker() when it cannot be
    // loaded, White() for an empty name.
    GLuint Texture(const std::string& name) { return Load("textures", "Texture", name, true); }

private:
    GLuint Load(const char* folder, const char* what, const std::string& name, bool checker);
    GLuint Solid(unsigned char r, unsigned char g, unsigned char b);
    std::string contentDir_;
    std::unordered_map<std::string, GLuint> sprites_;
    GLuint white_ = 0, missing_ = 0, checker_ = 0;
};

} // namespace horde::frontend
