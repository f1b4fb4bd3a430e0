// A perspective camera. It looks along its transform's forward (+Z); screen positions are in
// pixels with the origin at the bottom left of the screen; viewport positions run 0 to 1; the z
// of a screen or viewport point is the distance in front of the camera along its forward axis.
#pragma once

#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

namespace engine {

class Camera final : public Component {
public:
    // Vertical field of view in degrees [Limits: 1 < fov < 179].
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Colour the frame is cleared to (linear RGBA 0..1).
    Vector4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    // The first enabled camera on an active object tagged "MainCamera", in creation order.
    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // The ray from the near plane through a screen position.
    Ray ScreenPointToRay(const Vector2& screen) const;
    Ray ViewportPointToRay(const Vector2& viewport) const;

    // World to camera space (camera at the origin looking along +Z, +Y up).
    glm::mat4 worldToCameraMatrix() const;
    // Camera space to clip space, depth -1 (near) to 1 (far).
    glm::mat4 projectionMatrix() const;
};

}  // namespace engine
