// What a ray through the world struck first: the collider, where, the surface's facing there and
// how far along the ray.
#pragma once

#include "engine/math/Vector.h"

namespace engine {

class Collider;

struct RaycastHit {
    // The collider struck. Valid for the current frame; keep a Ref<Collider> to hold it longer.
    Collider* collider = nullptr;
    // World position of the hit.
    Vector3 point{0.0f};
    // Unit normal of the struck surface, facing the ray's origin side.
    Vector3 normal{0.0f};
    // Distance from the ray's origin to point, world units.
    float distance = 0.0f;
};

}  // namespace engine
