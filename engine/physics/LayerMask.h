// Layers sort the world's colliders for queries: a turret searches the enemy layer, a zombie's
// strike searches the Core's layer. A mask has bit n set for layer n (0..31). Content names the
// layers at start-up; the names live as long as the running engine.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr int kAllLayers = ~0;
    // Every layer except "Ignore Raycast" (layer 2): what ray casts search unless told otherwise.
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    // Whether the mask holds the layer [Limits: 0 <= layer < 32; other layers are never held].
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (value & (1 << layer)) != 0;
    }

    // The layer with this name, or -1 (names are case-sensitive). Default names: 0 "Default",
    // 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
    static int NameToLayer(std::string_view name);
    // The layer's name; empty for an unnamed layer or one outside 0..31.
    static std::string LayerToName(int layer);
    // The mask of the named layers; an unknown name is logged and adds nothing.
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    // Names a layer for the running engine (an empty name clears it). Refused with an error for
    // a layer outside 0..31, a name another layer already has, or when no engine is running.
    static bool SetLayerName(int layer, std::string_view name);
};

}  // namespace engine
