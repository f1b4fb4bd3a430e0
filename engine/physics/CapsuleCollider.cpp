// Capsule colliders placed in the world.
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/TextFormat.h"
#include "engine/core/Transform.h"

namespace engine {

// Turns the local radius, height and direction into a world axis, radius and half length,
// replacing bad values locally so the fields keep what was set.
WorldShape CapsuleCollider::ComputeWorldShape() const {
    int axisIndex = direction;
    if (axisIndex < 0 || axisIndex > 2) {
        ReportBadValueOnce("CapsuleCollider", "direction", std::to_string(direction),
                           "is not 0 (X), 1 (Y) or 2 (Z); Y is used.");
        axisIndex = 1;
    }
    if (radius < 0.0f)
        ReportBadValueOnce("CapsuleCollider", "radius", TextFormat::General(radius),
                           "is negative; its absolute value is used.");
    if (height < 0.0f)
        ReportBadValueOnce("CapsuleCollider", "height", TextFormat::General(height),
                           "is negative; its absolute value is used.");
    const Transform& t = transform();
    const Vector3 scale = glm::abs(t.lossyScale());
    const float along = scale[axisIndex];
    // The modulo picks the two other axes: direction 1 gives 2 and 0. The larger scale wins
    // because the capsule's cross-section stays round.
    const float across = std::max(scale[(axisIndex + 1) % 3], scale[(axisIndex + 2) % 3]);
    const float worldRadius = std::abs(radius) * across;
    // Height includes the caps, so one radius comes off each half: at scale 1, height 2 and radius
    // 0.5 leave 0.5. Height 0.8 would leave -0.1 and is clamped to 0, a sphere.
    const float halfLength = std::max(0.0f, std::abs(height) * along * 0.5f - worldRadius);
    return WorldShape::Capsule(WorldCenter(), RotatedAxis(t.rotation(), axisIndex), halfLength, worldRadius);
}

}  // namespace engine
