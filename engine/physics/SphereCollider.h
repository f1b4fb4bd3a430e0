// A ball-shaped collider: projectiles, pickups, round trigger zones such as the Core's reach.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    // Local units; the world radius is this times the largest absolute lossy-scale component.
    // [Limits: >= 0; a negative radius is reported once and used as its absolute value]
    float radius = 0.5f;

    ShapeFields shapeFields() const override { return {center, Vector3(radius, 0.0f, 0.0f)}; }

protected:
    WorldShape ComputeWorldShape() const override;
};

}  // namespace engine
