// The layer names of the running engine and the masks made from them.
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using NameTable = std::array<std::string, LayerMask::kLayerCount>;

// Slots not set here, 3 and 6 to 31, stay empty strings, and an empty string is what marks a layer
// as unnamed.
NameTable DefaultNames() {
    NameTable names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

// The engine's service holding the names content gave the layers.
struct LayerNames {
    NameTable names = DefaultNames();
};

// Hands out a reference to the table rather than a copy. With no engine running it falls back to a
// constant default table, so name lookups still work then.
const NameTable& CurrentNames() {
    static const NameTable defaults = DefaultNames();
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->Service<LayerNames>().names : defaults;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them, layer 3 in the default table.
    if (name.empty()) return -1;
    const NameTable& names = CurrentNames();
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (names[layer] == name) return layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return CurrentNames()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    int mask = 0;
    for (std::string_view name : layerNames) {
        const int layer = NameToLayer(name);
        // The -1 must not reach the shift below, where a negative count is undefined.
        if (layer < 0) {
            std::string message("LayerMask: no layer is named '");
            message.append(name).append("'; it adds nothing to the mask.");
            Log::Warning(message);
            continue;
        }
        // "Water" and "UI" under the default names give 16 | 32 = 48. A repeated name sets the
        // same bit again, and layer 31 sets the sign bit, so a valid mask can be negative.
        mask |= 1 << layer;
    }
    return mask;
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
    std::string message("LayerMask: can't name layer ");
    message.append(std::to_string(layer)).append(" '").append(name).append("': ");
    Engine* engine = Engine::TryCurrent();
    if (!engine) {
        Log::Error(message.append("no engine is running."));
        return false;
    }
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error(message.append("layers run from 0 to 31."));
        return false;
    }
    NameTable& names = engine->Service<LayerNames>().names;
    // An empty name yields -1 here, so clearing passes and many layers may be unnamed at once. A
    // layer given the name it already has finds itself as holder and passes too.
    const int holder = NameToLayer(name);
    if (holder >= 0 && holder != layer) {
        Log::Error(message.append("layer ").append(std::to_string(holder)).append(" already has that name."));
        return false;
    }
    names[layer] = std::string(name);
    return true;
}

}  // namespace engine
