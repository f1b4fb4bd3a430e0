// Building the camera-facing bands of lines.
#include "backend/sdl_gl/GlLineStrips.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "backend/sdl_gl/GlQuadBatch.h"
#include "engine/render/LineRenderer.h"

namespace backend {
namespace {

// Turns a line's points into a chain of quads that share their edges. The points are first moved
// into world space and, for a loop, closed by repeating the first one. Each point then gets a
// sideways offset and a colour, and neighbouring points are joined by one quad in the caller's
// batch. Drawing is left to that batch, which must already be set to the line's picture.
glm::vec4 ToVec4(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

// Half the band across at a point: square to the line and to the way to the eye.
glm::vec3 HalfAcross(const glm::vec3& along, const glm::vec3& point, const glm::vec3& eye, float width) {
    glm::vec3 across = glm::cross(along, eye - point);
    // The cross product vanishes when the line points straight at the eye. World up is tried next,
    // then a fixed axis for a vertical line or coinciding points, so normalize never gets a zero
    // vector.
    if (glm::dot(across, across) < 1e-12f) across = glm::cross(along, glm::vec3(0.0f, 1.0f, 0.0f));
    if (glm::dot(across, across) < 1e-12f) across = glm::vec3(1.0f, 0.0f, 0.0f);
    return glm::normalize(across) * (width * 0.5f);
}

}  // namespace

void GlLineStrips::Append(const engine::LineRenderer& line, const glm::mat4& toWorld, const glm::vec3& eye,
                          const glm::vec4& tint, GlQuadBatch& batch) {
    points_.clear();
    for (const engine::Vector3& p : line.positions()) points_.push_back(glm::vec3(toWorld * glm::vec4(p, 1.0f)));
    if (line.loop && points_.size() > 2) points_.push_back(points_.front());
    const std::size_t count = points_.size();
    if (count < 2) return;
    const auto at = [&](std::size_t i) {
        // The way the line runs at a point; a closed loop looks across its seam.
        const bool closed = line.loop && count > 3;
        // A square loop holds 5 points, the last equal to the first. Both ends then take their
        // direction from points_[3] to points_[1], so the band meets itself at the same angle.
        const glm::vec3 before = i > 0 ? points_[i - 1] : (closed ? points_[count - 2] : points_[i]);
        const glm::vec3 after = i + 1 < count ? points_[i + 1] : (closed ? points_[1] : points_[i]);
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        const float width = line.startWidth + (line.endWidth - line.startWidth) * t;
        const glm::vec3 half = HalfAcross(after - before, points_[i], eye, width);
        const glm::vec4 color = tint * ToVec4(engine::Color::Lerp(line.startColor, line.endColor, t));
        return std::pair{half, color};
    };
    auto [halfA, colorA] = at(0);
    for (std::size_t i = 1; i < count; ++i) {
        const auto [halfB, colorB] = at(i);
        const float u0 = static_cast<float>(i - 1) / static_cast<float>(count - 1);
        const float u1 = static_cast<float>(i) / static_cast<float>(count - 1);
        const glm::vec3& a = points_[i - 1];
        const glm::vec3& b = points_[i];
        batch.AddQuad({a - halfA, {u0, 0.0f}, colorA}, {b - halfB, {u1, 0.0f}, colorB}, {b + halfB, {u1, 1.0f}, colorB},
                      {a + halfA, {u0, 1.0f}, colorA});
        // The far edge becomes the next quad's near edge, which leaves no gap at a bend.
        halfA = halfB;
        colorA = colorB;
    }
}

}  // namespace backend
