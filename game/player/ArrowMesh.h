#pragma once
// A flat arrow pointing along +Z, lying in the XZ plane with its tail at the origin: a shaft and
// a chevron head, one mesh, for markers that show the way (the player's direction arrow, the
// tutorial's target marker).
//
//   auto mesh = MakeArrowMesh(1.2f, 0.7f, 0.05f);   // length, head width, thickness (metres)
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>
#include <string>

namespace horde {

engine::render::MeshPtr MakeArrowMesh(float length, float width, float thickness);

// An unshaded-looking material of that colour (its emission is the colour itself), so a marker
// reads the same under every ambiance's light.
engine::render::MaterialPtr MakeMarkerMaterial(const std::string& name, const glm::vec4& color);

} // namespace horde
