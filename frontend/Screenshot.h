#pragma once
// Writes the current back buffer (before it is shown) to a PNG file. False, with an error in
// the log, when the file cannot be written.
#include <glm/glm.hpp>
#include <string>

namespace horde::frontend {

bool WriteScreenshot(const std::string& path, glm::ivec2 size);

} // namespace horde::frontend
