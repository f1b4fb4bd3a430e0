// Box colliders placed in the world.
#include "engine/physics/BoxCollider.h"

#include <string>

#include "engine/core/TextFormat.h"
#include "engine/core/Transform.h"

namespace engine {

// Builds the world box from the local size, lossy scale and rotation, reporting a negative edge
// before using it.
WorldShape BoxCollider::ComputeWorldShape() const {
    if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
        std::string value = "(";
        value.append(TextFormat::General(size.x)).append(", ").append(TextFormat::General(size.y));
        value.append(", ").append(TextFormat::General(size.z)).append(")");
        ReportBadValueOnce("BoxCollider", "size", value, "has a negative edge; its absolute value is used.");
    }
    const Transform& t = transform();
    // The absolute value is taken of the product, so it covers negative edges and mirrored scales
    // alike: size 2 under scale -3 gives a half extent of 3.
    const Vector3 halfExtents = glm::abs(size * t.lossyScale()) * 0.5f;
    return WorldShape::Box(WorldCenter(), RotationBasis(t.rotation()), halfExtents);
}

}  // namespace engine
