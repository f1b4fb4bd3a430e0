// Laying out interface rectangles from anchors, pivots and sizes.
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

Rect RectFrame::ToScreen() const {
    const Vector2 a = pivotOnScreen + local.min() * pixelsPerUnit;
    const Vector2 b = pivotOnScreen + local.max() * pixelsPerUnit;
    return Rect::FromCorners(a, b);
}

Vector2 RectFrame::ScreenToLocal(const Vector2& screen) const {
    const Vector2 offset = screen - pivotOnScreen;
    return {pixelsPerUnit.x != 0.0f ? offset.x / pixelsPerUnit.x : 0.0f,
            pixelsPerUnit.y != 0.0f ? offset.y / pixelsPerUnit.y : 0.0f};
}

Rect RectTransform::rect() const { return FrameInside(RectFrame{}).local; }

Rect RectTransform::screenRect() const { return frame().ToScreen(); }

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    const Rect r = screenRect();
    corners = {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f),
               Vector3(r.xMax(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMin(), 0.0f)};
}

RectFrame RectTransform::FrameInside(const RectFrame& parent) const {
    const Rect& area = parent.local;
    const Vector2 anchorLow = area.min() + anchorMin * area.size();
    const Vector2 anchorHigh = area.min() + anchorMax * area.size();
    const Vector2 size = (anchorHigh - anchorLow) + sizeDelta;
    const Vector2 pivotInParent = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    const Vector3& scale = transform().localScale();

    RectFrame frame;
    frame.pivotOnScreen = parent.pivotOnScreen + pivotInParent * parent.pixelsPerUnit;
    frame.pixelsPerUnit = parent.pixelsPerUnit * Vector2(scale.x, scale.y);
    frame.local = Rect{-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    return frame;
}

RectFrame RectTransform::frame() const {
    if (const Canvas* own = GetComponent<Canvas>()) return own->rootFrame();
    // Plain objects between two elements pass their parent's rectangle through unchanged.
    for (const Transform* above = transform().parent(); above; above = above->parent()) {
        if (const auto* element = above->GetComponent<RectTransform>()) return FrameInside(element->frame());
        if (const auto* canvas = above->GetComponent<Canvas>()) return FrameInside(canvas->rootFrame());
    }
    if (!warnedNoCanvas_) {
        warnedNoCanvas_ = true;
        Log::Warning("RectTransform of '" + name() + "' has no Canvas above it; it is laid out on the whole screen.");
    }
    return FrameInside(Canvas::ScreenFrame(1.0f));
}

Canvas* RectTransform::canvas() const {
    for (const Transform* at = &transform(); at; at = at->parent()) {
        if (Canvas* found = at->GetComponent<Canvas>()) return found;
    }
    return nullptr;
}

}  // namespace engine
