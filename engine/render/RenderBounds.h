// An axis-aligned box around a mesh, a line, a particle cloud or a text: what the draw list uses to
// skip things the camera cannot see. Sizes in world units (or the mesh's own units).
#pragma once

#include <glm/mat4x4.hpp>

#include "engine/math/Vector.h"

namespace engine {

struct RenderBounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  // half the size on each axis, never negative

    RenderBounds() = default;
    // A box of the given full size around centre; negative sizes count as their magnitude.
    RenderBounds(const Vector3& centre, const Vector3& size);
    static RenderBounds FromMinMax(const Vector3& min, const Vector3& max);

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }

    // Grows the box to take in the point (or the other box).
    void Encapsulate(const Vector3& point);
    void Encapsulate(const RenderBounds& other);
    // Grows every side by amount / 2 (amount in the same units as the box).
    void Expand(float amount);
    bool Contains(const Vector3& point) const;
    // The box around this box after the affine matrix (e.g. a mesh's box in world space).
    RenderBounds Transformed(const glm::mat4& matrix) const;

    friend bool operator==(const RenderBounds&, const RenderBounds&) = default;
};

}  // namespace engine
