// Where the scene is seen from, for building a draw list: the eye (for back-to-front order of
// see-through things) and, if given, the camera's view volume (for leaving out what is off screen).
#pragma once

#include <array>

#include <glm/mat4x4.hpp>

#include "engine/math/Vector.h"
#include "engine/render/RenderBounds.h"

namespace engine {

class Camera;

class RenderView {
public:
    // Sees everything; distances are measured from the eye (world units).
    explicit RenderView(const Vector3& eye = vec3::zero);
    // Sees what lies in the view volume of the matrix (world to clip space, x, y, z within -w..w).
    RenderView(const Vector3& eye, const glm::mat4& viewProjection);
    // The view of a camera: its position and its projection times world-to-camera matrix.
    static RenderView FromCamera(const Camera& camera);

    const Vector3& eye() const { return eye_; }
    bool culls() const { return culls_; }
    // Whether any part of the box may be visible (conservative: a box near a corner of the view
    // volume may count as visible).
    bool Intersects(const RenderBounds& bounds) const;
    // Distance from the eye to the point, in world units.
    float DistanceTo(const Vector3& point) const { return Distance(eye_, point); }

private:
    Vector3 eye_;
    bool culls_ = false;
    std::array<Vector4, 6> planes_{};  // inside where dot(xyz, p) + w >= 0
};

}  // namespace engine
