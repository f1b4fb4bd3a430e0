// The part of an image's rectangle that its fill shows: the whole rectangle for a simple image; a
// strip from one edge for a horizontal or vertical fill (bars); a slice swept around a corner, an
// edge's middle or the centre for the radial fills (cooldown dials). The shape is a fan of
// triangles around its first point, in screen pixels, with each point's place in the rectangle
// (0 to 1 on each axis, origin bottom left) for the picture's coordinates.
#pragma once

#include <array>

#include "engine/math/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"

namespace backend {

struct UiFillShape {
    // The centre, the two ends of the sweep and the four corners at most.
    static constexpr int kMaxPoints = 8;

    std::array<engine::Vector2, kMaxPoints> points{};
    std::array<engine::Vector2, kMaxPoints> places{};  // points as fractions of the rectangle
    int count = 0;  // 0 when nothing shows (an empty fill or a rectangle of no area)

    // The shape of the image drawn in the rectangle `area` (screen pixels). Radial fills pivot
    // on: Radial90 a corner (fillOrigin 0 bottom left, 1 top left, 2 top right, 3 bottom right),
    // Radial180 an edge's middle (0 bottom, 1 left, 2 top, 3 right), Radial360 the centre
    // starting towards an edge (0 bottom, 1 right, 2 top, 3 left). An origin out of 0..3 is taken
    // modulo 4, and out of 0..1 for the straight fills.
    static UiFillShape Of(const engine::Image& image, const engine::Rect& area);
    static UiFillShape Rectangle(const engine::Rect& area);
    static UiFillShape Strip(const engine::Rect& area, bool vertical, int origin, float amount);
    static UiFillShape Sweep(const engine::Rect& area, engine::FillMethod method, int origin, bool clockwise,
                             float amount);

private:
    void Add(const engine::Vector2& point, const engine::Rect& area);
};

}  // namespace backend
