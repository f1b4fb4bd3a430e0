// A rectangle on the screen or in an interface element's own units: x and y are its bottom-left
// corner, width and height its size. The scripted player taps a button at screenRect().center().
#pragma once

#include <algorithm>

#include "engine/math/Vector.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    // The rectangle spanned by two opposite corners, in any order.
    static Rect FromCorners(const Vector2& a, const Vector2& b) {
        const Vector2 low = glm::min(a, b);
        const Vector2 high = glm::max(a, b);
        return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
    }

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }

    // Edges included; an empty or negative rectangle contains nothing.
    bool Contains(const Vector2& point) const {
        return width > 0.0f && height > 0.0f && point.x >= x && point.x <= x + width && point.y >= y &&
               point.y <= y + height;
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
