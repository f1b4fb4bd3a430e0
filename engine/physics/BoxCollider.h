// A box-shaped collider: the ground, build-node pads, the Core's trigger, walls.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    // Edge lengths in the object's own space (local units), scaled by the lossy scale and turned
    // with the object. A zero edge makes a flat box (a floor). [Limits: >= 0 each; a negative
    // edge is reported once and its absolute value used]
    Vector3 size{1.0f};

    ShapeFields shapeFields() const override { return {center, size}; }

protected:
    WorldShape ComputeWorldShape() const override;
};

}  // namespace engine
