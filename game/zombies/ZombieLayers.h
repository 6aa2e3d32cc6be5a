#pragma once
// Physics layers the zombies live on. Level geometry stays on the engine's Default layer.
//
//   RegisterZombieLayers();   // names the layers (idempotent); call once at start-up
#include "engine/physics/Layers.h"

namespace horde {

constexpr int kZombieLayer = 8;         // the zombies' main capsules
constexpr int kZombieBodyPartLayer = 9; // their hit zones (what bullets and the crosshair look for)

void RegisterZombieLayers();

} // namespace horde
