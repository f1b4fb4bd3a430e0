// Sphere colliders placed in the world.
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TextFormat.h"
#include "engine/core/Transform.h"

namespace engine {

WorldShape SphereCollider::ComputeWorldShape() const {
    if (radius < 0.0f)
        ReportBadValueOnce("SphereCollider", "radius", TextFormat::General(radius),
                           "is negative; its absolute value is used.");
    // Signs are dropped before comparing, so a mirrored axis still counts by its size: scale (1,
    // -4, 2) with radius 0.5 gives a world radius of 2.
    const Vector3 scale = glm::abs(transform().lossyScale());
    // Under uneven scale the shape stays a ball, reaching past the stretched form on the shorter
    // axes.
    const float largest = std::max({scale.x, scale.y, scale.z});
    return WorldShape::Sphere(WorldCenter(), std::abs(radius) * largest);
}

}  // namespace engine
