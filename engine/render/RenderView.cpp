// View volumes from view-projection matrices.
#include "engine/render/RenderView.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

RenderView::RenderView(const Vector3& eye) : eye_(eye) {}

RenderView::RenderView(const Vector3& eye, const glm::mat4& viewProjection) : eye_(eye), culls_(true) {
    // Rows of the matrix; a point is inside when -w <= x, y, z <= w in clip space.
    const auto row = [&viewProjection](int i) {
        return Vector4(viewProjection[0][i], viewProjection[1][i], viewProjection[2][i], viewProjection[3][i]);
    };
    const Vector4 x = row(0);
    const Vector4 y = row(1);
    const Vector4 z = row(2);
    const Vector4 w = row(3);
    planes_ = {w + x, w - x, w + y, w - y, w + z, w - z};
}

RenderView RenderView::FromCamera(const Camera& camera) {
    return RenderView(camera.transform().position(), camera.projectionMatrix() * camera.worldToCameraMatrix());
}

bool RenderView::Intersects(const RenderBounds& bounds) const {
    if (!culls_) return true;
    for (const Vector4& plane : planes_) {
        const Vector3 normal(plane);
        // The corner of the box furthest along the plane's normal.
        const float reach = glm::dot(glm::abs(normal), bounds.extents);
        if (glm::dot(normal, bounds.center) + plane.w + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
