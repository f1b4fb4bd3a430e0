// A strip of connected points drawn as a flat band: the laser beam from the muzzles to the target,
// the range circle around a turret. Points are in world space, or in the object's own space when
// useWorldSpace is off (the range circle moves and turns with its turret).
#pragma once

#include <span>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer final : public Renderer {
public:
    static constexpr int kMaxPositions = 65536;

    bool useWorldSpace = true;
    // Joins the last point back to the first.
    bool loop = false;
    // Band width at the first and the last point, world units; in between it goes linearly.
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white;
    Color endColor = Color::white;

    LineRenderer();

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // [Limits: 0..kMaxPositions]; new points start at the origin. Out of range is refused with an error.
    void SetPositionCount(int count);
    // [Limits: 0 <= index < positionCount]; out of range is refused with an error.
    void SetPosition(int index, const Vector3& position);
    // The point, or the origin (with an error) for an index out of range.
    Vector3 GetPosition(int index) const;
    // Replaces all points; the count becomes positions.size() [Limits: at most kMaxPositions].
    void SetPositions(std::span<const Vector3> positions);
    // Copies up to capacity points into buffer; returns how many were copied.
    int GetPositions(Vector3* buffer, int capacity) const;
    std::span<const Vector3> positions() const { return positions_; }

protected:
    bool WorldBounds(RenderBounds& out) const override;
    bool Gather(const RenderView& view, DrawList& out) override;

private:
    glm::mat4 PointsToWorld() const;
    bool BoundsFor(const glm::mat4& toWorld, RenderBounds& out) const;

    std::vector<Vector3> positions_;
};

}  // namespace engine
