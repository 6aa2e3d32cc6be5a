/*
 * Turns layer names into indices and masks and back, all through one table of strings that is
 * built on first use with five names filled in. Lookups scan upwards from index 0, so when two
 * layers share a name the lower one wins. GetMask relies on that scan, so a layer must be named
 * before a mask asks for it.
 */
#include "engine/physics/Layers.h"

#include "engine/log/Log.h"

#include <array>
#include <string>

namespace engine {
namespace {
std::array<std::string, kLayerCount>& Names() {
    static std::array<std::string, kLayerCount> names = [] {
        std::array<std::string, kLayerCount> n;
        n[kLayerDefault] = "Default";
        n[kLayerTransparentFX] = "TransparentFX";
        n[kLayerIgnoreRaycast] = "Ignore Raycast";
        n[kLayerWater] = "Water";
        n[kLayerUI] = "UI";
        return n;
    }();
    return names;
}
} // namespace

int NameToLayer(std::string_view name) {
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i) {
        if (names[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string_view LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        return {};
    }
    return Names()[static_cast<size_t>(layer)];
}

void SetLayerName(int layer, std::string_view name) {
    // Layers 0 to 7 are refused even where they have no name: 7 only logs, 8 is stored.
    if (layer < 8 || layer >= kLayerCount) {
        Log::Warning("Physics: layer " + std::to_string(layer) +
                     " cannot be renamed (user layers are 8..31)");
        return;
    }
    Names()[static_cast<size_t>(layer)] = std::string(name);
}

LayerMask GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Warning("Physics: unknown layer name \"" + std::string(n) + "\" left out of a mask");
            continue;
        }
        mask |= LayerBit(layer);
    }
    return mask;
}

} // namespace engine
