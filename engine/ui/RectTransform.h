// The rectangle of an interface element (a panel, a button, a health bar) relative to its
// parent's: anchors pick a point or a stretch of the parent, the pivot is the element's own
// reference point, and the anchored position and size delta place and size it from there, in
// canvas units. The Transform's localScale scales the element and its children about the pivot.
// The chain of parents up to the Canvas gives its rectangle on the screen, so the same layout
// fits 1280 x 720 and a phone.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

// Where an element's units lie on the screen: its pivot in pixels, the pixels per unit on each
// axis (canvas scale times every localScale on the way), and its rectangle in its own units
// around the pivot.
struct RectFrame {
    Vector2 pivotOnScreen{0.0f};
    Vector2 pixelsPerUnit{1.0f};
    Rect local;

    // The rectangle in screen pixels (origin bottom left).
    Rect ToScreen() const;
    // A screen point in the element's units around its pivot (0 on an axis scaled to nothing).
    Vector2 ScreenToLocal(const Vector2& screen) const;
};

class RectTransform final : public Component {
public:
    // Fractions of the parent's rectangle, 0 to 1 (min = max anchors to a point).
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    // The element's reference point as a fraction of its own size (0.5, 0.5 is the centre).
    Vector2 pivot{0.5f, 0.5f};
    // Canvas units from the anchor point (or the pivot-weighted point of the anchor stretch).
    Vector2 anchoredPosition{0.0f, 0.0f};
    // Canvas units added to the anchor stretch: the size itself when both anchors coincide.
    Vector2 sizeDelta{100.0f, 100.0f};

    // The rectangle in the element's own units, relative to its pivot.
    Rect rect() const;
    // The rectangle on the screen in pixels, origin bottom left.
    Rect screenRect() const;
    // Screen-pixel corners (z = 0): bottom left, top left, top right, bottom right.
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;

    // The layout from the chain of parents up to the canvas. An element with no canvas above it
    // is laid out on the whole screen at scale 1, with a warning once.
    RectFrame frame() const;
    // This element's frame inside a parent frame (the step frame() repeats up the chain).
    RectFrame FrameInside(const RectFrame& parent) const;
    // The canvas the element is laid out under (its own, or the nearest above), or null.
    Canvas* canvas() const;

private:
    mutable bool warnedNoCanvas_ = false;
};

}  // namespace engine
