#include "frontend/Screenshot.h"

#include "engine/log/Log.h"
#include "frontend/Gl.h"

#include <vector>

// The implementation comes with the shared stb library the front-end links.
#include <stb_image_write.h>

namespace horde::frontend {

bool WriteScreenshot(const std::string& path, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) {
        engine::Log::Error("Screenshot not written: the window has no size");
        return false;
    }
    const size_t row = static_cast<size_t>(size.x) * 4;
    std::vector<unsigned char> pixels(row * static_cast<size_t>(size.y));
    // Rows arrive without padding, exactly size.x * 4 bytes each, as the row arithmetic below
    // expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up; PNG rows top-down. The window is opaque.
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < size.y; ++y) {
        // At a height of 3, output row 0 comes from GL row 2.
        const unsigned char* src = pixels.data() + static_cast<size_t>(size.y - 1 - y) * row;
        unsigned char* dst = flipped.data() + static_cast<size_t>(y) * row;
        for (size_t x = 0; x < row; x += 4) {
            dst[x] = src[x];
            dst[x + 1] = src[x + 1];
            dst[x + 2] = src[x + 2];
            // Blending also changes the buffer's alpha, so copying it could leave see-through
            // patches in the picture.
            dst[x + 3] = 255;
        }
    }
    if (!stbi_write_png(path.c_str(), size.x, size.y, 4, flipped.data(), static_cast<int>(row))) {
        engine::Log::Error("Screenshot could not be written to " + path);
        return false;
    }
    engine::Log::Info("Screenshot written to " + path);
    return true;
}

} // namespace horde::frontend
