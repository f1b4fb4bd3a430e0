// Fill shapes of filled images.
#include "backend/sdl_gl/UiFillShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace backend {

namespace {

using engine::FillMethod;
using engine::Rect;
using engine::Vector2;

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

int Wrapped(int origin, int count) { return ((origin % count) + count) % count; }

Vector2 Direction(float angle) { return {std::cos(angle), std::sin(angle)}; }

// Where a ray from a point inside the rectangle leaves it.
Vector2 ExitPoint(const Rect& area, const Vector2& from, float angle) {
    const Vector2 d = Direction(angle);
    constexpr float kFar = std::numeric_limits<float>::max();
    const float tx = d.x > 1e-6f ? (area.xMax() - from.x) / d.x : d.x < -1e-6f ? (area.xMin() - from.x) / d.x : kFar;
    const float ty = d.y > 1e-6f ? (area.yMax() - from.y) / d.y : d.y < -1e-6f ? (area.yMin() - from.y) / d.y : kFar;
    return from + d * std::max(0.0f, std::min(tx, ty));
}

// The pivot of a radial fill, the angle the sweep starts at (radians, counter-clockwise from the
// right, y up) when it turns clockwise, and the whole sweep's size.
struct Pivot {
    Vector2 centre;
    float clockwiseStart = 0.0f;
    float range = kTwoPi;
};

Pivot PivotOf(const Rect& area, FillMethod method, int origin) {
    if (method == FillMethod::Radial90) {
        static constexpr float kCornerX[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        static constexpr float kCornerY[4] = {0.0f, 1.0f, 1.0f, 0.0f};
        const int o = Wrapped(origin, 4);
        // Clockwise from the corner's vertical edge, bottom left first (up), then around.
        static constexpr float kStart[4] = {kHalfPi, 0.0f, -kHalfPi, kPi};
        return {{area.x + kCornerX[o] * area.width, area.y + kCornerY[o] * area.height}, kStart[o], kHalfPi};
    }
    if (method == FillMethod::Radial180) {
        static constexpr float kEdgeX[4] = {0.5f, 0.0f, 0.5f, 1.0f};
        static constexpr float kEdgeY[4] = {0.0f, 0.5f, 1.0f, 0.5f};
        // Clockwise along the edge: the bottom edge's sweep starts pointing left and goes over the top.
        static constexpr float kStart[4] = {kPi, kHalfPi, 0.0f, -kHalfPi};
        const int o = Wrapped(origin, 4);
        return {{area.x + kEdgeX[o] * area.width, area.y + kEdgeY[o] * area.height}, kStart[o], kPi};
    }
    static constexpr float kStart[4] = {-kHalfPi, 0.0f, kHalfPi, kPi};  // bottom, right, top, left
    return {area.center(), kStart[Wrapped(origin, 4)], kTwoPi};
}

}  // namespace

void UiFillShape::Add(const Vector2& point, const Rect& area) {
    if (count >= kMaxPoints) return;
    points[count] = point;
    places[count] = (point - area.min()) / area.size();
    ++count;
}

UiFillShape UiFillShape::Of(const engine::Image& image, const Rect& area) {
    if (image.type != engine::ImageType::Filled) return Rectangle(area);
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            return Strip(area, false, image.fillOrigin, image.fillAmount());
        case FillMethod::Vertical:
            return Strip(area, true, image.fillOrigin, image.fillAmount());
        default:
            return Sweep(area, image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount());
    }
}

UiFillShape UiFillShape::Rectangle(const Rect& area) { return Strip(area, false, 0, 1.0f); }

UiFillShape UiFillShape::Strip(const Rect& area, bool vertical, int origin, float amount) {
    UiFillShape shape;
    if (!(area.width > 0.0f && area.height > 0.0f) || !(amount > 0.0f)) return shape;
    const float shown = std::min(amount, 1.0f);
    Rect part = area;
    const bool fromFarEdge = Wrapped(origin, 2) == 1;  // right, or top
    if (vertical) {
        part.height = area.height * shown;
        if (fromFarEdge) part.y = area.yMax() - part.height;
    } else {
        part.width = area.width * shown;
        if (fromFarEdge) part.x = area.xMax() - part.width;
    }
    shape.Add(part.min(), area);
    shape.Add({part.xMax(), part.yMin()}, area);
    shape.Add(part.max(), area);
    shape.Add({part.xMin(), part.yMax()}, area);
    return shape;
}

UiFillShape UiFillShape::Sweep(const Rect& area, FillMethod method, int origin, bool clockwise, float amount) {
    UiFillShape shape;
    if (!(area.width > 0.0f && area.height > 0.0f) || !(amount > 0.0f)) return shape;
    const Pivot pivot = PivotOf(area, method, origin);
    const float sweep = pivot.range * std::min(amount, 1.0f);
    // Counter-clockwise sweeps start where the clockwise ones end, mirrored about the pivot.
    const float start = clockwise ? pivot.clockwiseStart : pivot.clockwiseStart - pivot.range;
    const float turn = clockwise ? -1.0f : 1.0f;

    shape.Add(pivot.centre, area);
    shape.Add(ExitPoint(area, pivot.centre, start), area);
    // The corners inside the sweep, in the order the sweep meets them.
    std::array<float, 4> along{};
    std::array<Vector2, 4> corners{area.min(), {area.xMax(), area.yMin()}, area.max(), {area.xMin(), area.yMax()}};
    int found = 0;
    std::array<Vector2, 4> inside{};
    for (const Vector2& corner : corners) {
        const Vector2 offset = corner - pivot.centre;
        if (glm::length(offset) < 1e-4f) continue;  // the pivot itself
        float angle = turn * (std::atan2(offset.y, offset.x) - start);
        angle = std::fmod(std::fmod(angle, kTwoPi) + kTwoPi, kTwoPi);
        if (angle <= 1e-4f || angle >= sweep) continue;
        int at = found++;
        for (; at > 0 && along[at - 1] > angle; --at) {
            along[at] = along[at - 1];
            inside[at] = inside[at - 1];
        }
        along[at] = angle;
        inside[at] = corner;
    }
    for (int i = 0; i < found; ++i) shape.Add(inside[i], area);
    shape.Add(ExitPoint(area, pivot.centre, start + turn * sweep), area);
    return shape;
}

}  // namespace backend
