#include "frontend/Textures.h"

#include "engine/log/Log.h"

#include <algorithm>

// The implementation comes with the shared stb library the front-end links.
#include <stb_image.h>

namespace horde::frontend {

TextureCache::~TextureCache() {
    for (auto& [name, tex] : sprites_) {
        if (tex != missing_ && tex != checker_) {
            glDeleteTextures(1, &tex);
        }
    }
    if (white_) {
        glDeleteTextures(1, &white_);
    }
    if (missing_) {
        glDeleteTextures(1, &missing_);
    }
    if (checker_) {
        glDeleteTextures(1, &checker_);
    }
}

namespace {
// A small RGBA texture sampled as it is (no filtering, no mipmaps).
GLuint NearestTexture(int w, int h, const unsigned char* rgba) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return t;
}
} // namespace

GLuint TextureCache::Solid(unsigned char r, unsigned char g, unsigned char b) {
    const unsigned char px[4] = {r, g, b, 255};
    return NearestTexture(1, 1, px);
}

GLuint TextureCache::White() {
    if (!white_) {
        white_ = Solid(255, 255, 255);
    }
    return white_;
}

GLuint TextureCache::Missing() {
    if (!missing_) {
        missing_ = Solid(255, 0, 255);
    }
    return missing_;
}

GLuint TextureCache::Checker() {
    if (!checker_) {
        unsigned char px[8 * 8 * 4];
        for (int i = 0; i < 64; ++i) {
            const bool on = ((i % 8) / 4 + (i / 8) / 4) % 2 == 0;
            const unsigned char c[4] = {static_cast<unsigned char>(on ? 255 : 90),
                                        static_cast<unsigned char>(on ? 0 : 90),
                                        static_cast<unsigned char>(on ? 255 : 90), 255};
            std::copy(c, c + 4, px + i * 4);
        }
        checker_ = NearestTexture(8, 8, px);
    }
    return checker_;
}

GLuint TextureCache::Load(const char* folder, const char* what, const std::string& name, bool checker) {
    if (name.empty()) {
        return White();
    }
    const std::string key = std::string(folder) + "/" + name;
    if (auto it = sprites_.find(key); it != sprites_.end()) {
        return it->second;
    }
    const std::string path = contentDir_ + "/" + key + ".png";
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    GLuint tex = 0;
    if (!data && checker) {
        engine::Log::Warning(std::string(what) + " '" + name + "' could not be loaded from " + path +
                             "; drawn as a checker");
        tex = Checker();
    } else if (!data) {
        engine::Log::Error(std::string(what) + " '" + name + "' could not be loaded from " + path +
                           "; drawn magenta");
        tex = Missing();
    } else {
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        stbi_image_free(data);
    }
    sprites_.emplace(key, tex);
    return tex;
}

} // namespace horde::frontend
