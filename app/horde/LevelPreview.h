#pragma once
// Shows a level of the content as the player would see it at the start: the content is loaded,
// the level warmed up, and a camera put at the player's eyes. Used by `horde --level N` (and
// the screenshot test of ambiances) until the game itself runs in the window.
#include "frontend/GameFace.h"

#include <memory>
#include <string>

namespace horde::app {

// Null (with every content error logged) when the content cannot be loaded or the level not
// warmed up.
std::unique_ptr<frontend::GameFace> CreateLevelPreview(const std::string& contentDir, long long level);

} // namespace horde::app
