#pragma once
// Physics layers: each GameObject sits on one of 32 layers; queries take a mask of layers and the
// world keeps a symmetric matrix of which layers collide.
//
//   LayerMask mask = LayerBit(kLayerDefault) | LayerBit(NameToLayer("Zombie"));
//   LayerMask everything_but = ~LayerBit(kLayerIgnoreRaycast);
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

using LayerMask = uint32_t;

constexpr int kLayerCount = 32;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask kNoLayers = 0u;

// The built-in layers; the rest are named by the game (SetLayerName).
constexpr int kLayerDefault = 0;
constexpr int kLayerTransparentFX = 1;
constexpr int kLayerIgnoreRaycast = 2;
constexpr int kLayerWater = 4;
constexpr int kLayerUI = 5;

// Bit of one layer; 0 for a layer outside 0..31.
constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? (1u << layer) : 0u;
}
constexpr bool InMask(LayerMask mask, int layer) {
    return (mask & LayerBit(layer)) != 0;
}
// What queries look at unless told otherwise: everything but "Ignore Raycast".
constexpr LayerMask kDefaultRaycastLayers = ~LayerBit(kLayerIgnoreRaycast);

// Layer names, process-wide (they are authored data shared by every scene). Built-in names are
// "Default", "TransparentFX", "Ignore Raycast", "Water" and "UI".
// Layer index of a name, or -1 when no layer has it.
int NameToLayer(std::string_view name);
// Name of a layer; empty for an unnamed or out-of-range layer.
std::string_view LayerToName(int layer);
// Names a layer (8..31; the built-in names are fixed). Logs a warning and does nothing otherwise.
void SetLayerName(int layer, std::string_view name);
// Mask of the named layers; unknown names are skipped with a warning.
LayerMask GetMask(std::initializer_list<std::string_view> names);

} // namespace engine
