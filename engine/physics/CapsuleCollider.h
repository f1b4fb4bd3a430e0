// A pill-shaped collider: the body of a zombie walking the road.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    // Local units. The world radius is this times the larger absolute lossy-scale component across
    // the direction axis. [Limits: >= 0; a negative value is reported once and its absolute value used]
    float radius = 0.5f;
    // Whole length including both caps, local units, scaled by the lossy scale along the direction
    // axis; a height below twice the radius makes a sphere. [Limits: >= 0, as radius]
    float height = 2.0f;
    // Local axis the capsule lies along: 0 = X, 1 = Y (upright), 2 = Z.
    // [Limits: 0..2; another value is reported once and Y is used]
    int direction = 1;

    ShapeFields shapeFields() const override { return {center, Vector3(radius, height, static_cast<float>(direction))}; }

protected:
    WorldShape ComputeWorldShape() const override;
};

}  // namespace engine
