// An axis-aligned box around a collider or a query, in world units: what the physics grid
// files colliders by and the cheap first test before the exact shape test.
#pragma once

#include <glm/common.hpp>

#include "engine/math/Vector.h"

namespace engine {

struct Bounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};

    // The box reaching `extents` (half sizes, world units, >= 0) either side of centre.
    static Bounds Around(const Vector3& centre, const Vector3& extents) { return {centre - extents, centre + extents}; }

    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }

    // Touching faces count as intersecting.
    bool Intersects(const Bounds& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
               min.z <= other.max.z && other.min.z <= max.z;
    }
    bool Contains(const Vector3& point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
               point.z <= max.z;
    }
    // Grows to hold other as well.
    void Encapsulate(const Bounds& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }
    // Whether every corner coordinate is finite (times zero, a finite number gives 0; infinity and
    // NaN give NaN).
    bool IsFinite() const {
        return min.x * 0.0f + min.y * 0.0f + min.z * 0.0f + max.x * 0.0f + max.y * 0.0f + max.z * 0.0f == 0.0f;
    }
};

}  // namespace engine
