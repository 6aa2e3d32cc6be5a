#pragma once
// Emptying a container node through the pools (interface lists, level containers).
#include "engine/scene/Transform.h"

namespace VARN::Toolkit::Pooling::TransformExtensions {

// Releases every handed-out pooled object below `transform`, then deactivates and releases
// (or destroys, when unpooled) each remaining direct child, from the last to the first.
void ClearChildren(engine::Transform& transform);

} // namespace VARN::Toolkit::Pooling::TransformExtensions
