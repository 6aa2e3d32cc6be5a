#pragma once
// The fixed scene the window shows until the game is attached: a floor, a few lit boxes and an
// interface panel with a title, a counter and a button. Its layout is relied on by the
// screenshot test (panel colour and place), so change both together.
#include "frontend/GameFace.h"

#include <glm/glm.hpp>
#include <memory>

namespace horde::app {

// Panel colour and rectangle in canvas units (720 x 1280 reference, top-anchored).
inline constexpr glm::vec4 kDemoPanelColor{40.0f / 255.0f, 140.0f / 255.0f, 220.0f / 255.0f, 1.0f};
inline constexpr glm::vec2 kDemoPanelSize{600.0f, 260.0f};
inline constexpr float kDemoPanelTop = 40.0f;

std::unique_ptr<frontend::GameFace> CreateDemoScene();

} // namespace horde::app
