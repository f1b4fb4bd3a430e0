// Axis-aligned boxes.
#include "engine/render/RenderBounds.h"

#include <cmath>

namespace engine {

// Stores a box as a centre and half sizes, with the functions here keeping the half sizes at zero
// or above. FromMinMax puts its corners in order, and both Encapsulate overloads rebuild the box
// through it. A default box is a point at the origin, so growing one takes in the origin too.
RenderBounds::RenderBounds(const Vector3& centre, const Vector3& size) : center(centre), extents(glm::abs(size) * 0.5f) {}

RenderBounds RenderBounds::FromMinMax(const Vector3& min, const Vector3& max) {
    const Vector3 low = glm::min(min, max);
    const Vector3 high = glm::max(min, max);
    return RenderBounds((low + high) * 0.5f, high - low);
}

void RenderBounds::Encapsulate(const Vector3& point) { *this = FromMinMax(glm::min(min(), point), glm::max(max(), point)); }

void RenderBounds::Encapsulate(const RenderBounds& other) {
    *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

// A negative amount shrinks the box, at most to its centre: a half size of 1 with amount -4 ends
// at 0, not -1.
void RenderBounds::Expand(float amount) { extents = glm::max(extents + Vector3(amount * 0.5f), Vector3(0.0f)); }

bool RenderBounds::Contains(const Vector3& point) const {
    const Vector3 offset = glm::abs(point - center);
    return offset.x <= extents.x && offset.y <= extents.y && offset.z <= extents.z;
}

RenderBounds RenderBounds::Transformed(const glm::mat4& matrix) const {
    const Vector3 newCentre = Vector3(matrix * Vector4(center, 1.0f));
    // Each new half-size is the sum of the old ones weighted by the absolute matrix entries.
    Vector3 newExtents{0.0f};
    // The matrix is indexed column first. A quarter turn about z takes extents (2, 1, 0) to (1, 2,
    // 0).
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) newExtents[row] += std::abs(matrix[column][row]) * extents[column];
    }
    RenderBounds result;
    result.center = newCentre;
    result.extents = newExtents;
    return result;
}

}  // namespace engine
