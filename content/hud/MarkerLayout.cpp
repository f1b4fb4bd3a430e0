// Laying marker images out at their screen points.
#include "content/hud/MarkerLayout.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/session/UpdateManager.h"

namespace content {

using UpdateManagerLibrary::MakeCallback;
using UpdateManagerLibrary::UpdateManager;

void MarkerLayout::OnEnable() {
    UpdateManager::SubscribeToLateUpdate(MakeCallback<&MarkerLayout::EventLateUpdate>(this));
}

void MarkerLayout::OnDisable() {
    UpdateManager::UnsubscribeFromLateUpdate(MakeCallback<&MarkerLayout::EventLateUpdate>(this));
}

void MarkerLayout::EventLateUpdate() {
    for (const auto& marker : markers)
        if (marker) PlaceAtItsPoint(*marker);
}

// The screen point moved inside the screen's margins (pixels, origin bottom left).
engine::Vector2 MarkerLayout::WithinMargins(const engine::RectTransform& marker, engine::Vector2 point) const {
    const engine::Canvas* canvas = marker.canvas();
    if (!canvas) return point;
    const float pixelsPerUnit = canvas->scaleFactor();
    const engine::Rect screen = canvas->rootFrame().ToScreen();
    const float left = screen.xMin() + marginLeft * pixelsPerUnit;
    const float right = std::max(left, screen.xMax() - marginRight * pixelsPerUnit);
    const float bottom = screen.yMin() + marginBottom * pixelsPerUnit;
    const float top = std::max(bottom, screen.yMax() - marginTop * pixelsPerUnit);
    return {std::clamp(point.x, left, right), std::clamp(point.y, bottom, top)};
}

// Moves the marker's pivot onto its position's screen point.
void MarkerLayout::PlaceAtItsPoint(engine::RectTransform& marker) const {
    const engine::Vector3 position = marker.transform().position();
    const engine::Vector2 point = WithinMargins(marker, {position.x, position.y});
    const engine::RectFrame frame = marker.frame();
    // The marker's own scale is in the frame's pixels per unit; its anchored position moves in
    // the parent's units, which lack it.
    const engine::Vector3& scale = marker.transform().localScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    const engine::Vector2 parentPixelsPerUnit{frame.pixelsPerUnit.x / scale.x, frame.pixelsPerUnit.y / scale.y};
    if (parentPixelsPerUnit.x == 0.0f || parentPixelsPerUnit.y == 0.0f) return;
    const engine::Vector2 offset = point - frame.pivotOnScreen;
    marker.anchoredPosition += offset / parentPixelsPerUnit;
}

}  // namespace content
