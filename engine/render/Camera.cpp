// Camera projections.
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace engine {

// Converts points between world, viewport and screen space, using the transform, the field of view
// and the screen size as they are at each call. Screen conversions go through viewport space and
// rays through ViewportToWorldPoint, so WorldToViewportPoint and ViewportToWorldPoint hold the
// perspective arithmetic for points and must stay inverses of each other.
Camera* Camera::main() {
    for (GameObject* object : GameObject::FindGameObjectsWithTag("MainCamera")) {
        Camera* camera = object->GetComponent<Camera>();
        if (camera && camera->enabled()) return camera;
    }
    return nullptr;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
// The casts come before the division, as whole-number division would turn 1920 by 1080 into 1.
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

namespace {
float HalfHeightAtUnitDistance(float fovDegrees) { return std::tan(glm::radians(fovDegrees) * 0.5f); }
}  // namespace

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    const float halfHeight = HalfHeightAtUnitDistance(fieldOfView);
    const float halfWidth = halfHeight * aspect();
    // A point on the camera plane has no projection; keep it far off-screen rather than divide by 0.
    const float depth = std::abs(local.z) < 1e-6f ? (local.z < 0.0f ? -1e-6f : 1e-6f) : local.z;
    // With a 90 degree field of view and aspect 1, both half extents are 1, so local (1, 0, 2)
    // gives (0.75, 0.5, 2). The z returned is the unadjusted one, negative for points behind the
    // camera, whose x and y come out mirrored.
    return {(local.x / depth / halfWidth + 1.0f) * 0.5f, (local.y / depth / halfHeight + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float halfHeight = HalfHeightAtUnitDistance(fieldOfView);
    const float halfWidth = halfHeight * aspect();
    // Maps 0..1 to -1..1, then scales by the half extents at that depth: (0.75, 0.5, 2) at 90
    // degrees and aspect 1 gives back local (1, 0, 2). With z = 0 every x and y gives the camera's
    // own position.
    const Vector3 local{(viewport.x * 2.0f - 1.0f) * halfWidth * viewport.z,
                        (viewport.y * 2.0f - 1.0f) * halfHeight * viewport.z, viewport.z};
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const Vector3 viewport = ScreenToViewportPoint({screen.x, screen.y, 0.0f});
    return ViewportPointToRay({viewport.x, viewport.y});
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const glm::mat4 rotation = glm::mat4_cast(glm::inverse(transform().rotation()));
    // glm::translate multiplies on the right, so a point is first moved by minus the camera
    // position and then turned by the inverse rotation.
    return glm::translate(rotation, -transform().position());
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

}  // namespace engine
