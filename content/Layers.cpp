// Layer names.
#include "content/Layers.h"

#include "engine/physics/LayerMask.h"

namespace content {

// Gives the layer numbers 8 to 12 their names in the engine's LayerMask; call it before making
// masks from those names.
void RegisterLayers() {
    engine::LayerMask::SetLayerName(kEnemyLayer, "Enemy");
    engine::LayerMask::SetLayerName(kCoreLayer, "Core");
    engine::LayerMask::SetLayerName(kTurretLayer, "Turret");
    engine::LayerMask::SetLayerName(kNodeLayer, "Node");
    engine::LayerMask::SetLayerName(kGroundLayer, "Ground");
}

}  // namespace content
