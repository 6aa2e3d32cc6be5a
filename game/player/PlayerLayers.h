#pragma once
// The player's physics layer, and what its crosshair looks through.
#include "engine/physics/Layers.h"

namespace horde {

constexpr int kPlayerLayer = 10;
// The zombies' movement capsules (their hit zones are on the next layer up): the crosshair
// looks past them to the body parts inside.
constexpr int kZombieCapsuleLayer = 8;
constexpr engine::LayerMask kCrosshairMask =
    ~(engine::LayerBit(engine::kLayerIgnoreRaycast) | engine::LayerBit(kPlayerLayer) |
      engine::LayerBit(kZombieCapsuleLayer));

} // namespace horde
