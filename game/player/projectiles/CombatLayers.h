#pragma once
// The layer bullets, casings and thrown objects fly on, and the masks combat content uses.
//
//   RegisterCombatLayers();   // names the layer (idempotent); call once at start-up
#include "engine/physics/Layers.h"

namespace horde {

constexpr int kProjectileLayer = 12;
// What bullets and the aiming ray hit: level geometry (Default), zombies and their body parts.
constexpr engine::LayerMask kBulletHitMask =
    engine::LayerBit(engine::kLayerDefault) | engine::LayerBit(8) | engine::LayerBit(9);

void RegisterCombatLayers();

} // namespace horde
