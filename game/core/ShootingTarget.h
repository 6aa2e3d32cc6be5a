#pragma once
// Marks an object of a section as a shooting target: the stars' maximum score counts them.
// Practice targets derive from it (or carry it beside their own component).
#include "engine/scene/Component.h"

namespace horde {

class ShootingTarget : public engine::Component {};

} // namespace horde
