// Laying marker images out at their screen points.
#include "content/hud/MarkerLayout.h"

#include "engine/core/Transform.h"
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

// Moves the marker's pivot onto its position's screen point.
void MarkerLayout::PlaceAtItsPoint(engine::RectTransform& marker) {
    const engine::Vector3 point = marker.transform().position();
    const engine::RectFrame frame = marker.frame();
    // The marker's own scale is in the frame's pixels per unit; its anchored position moves in
    // the parent's units, which lack it.
    const engine::Vector3& scale = marker.transform().localScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    const engine::Vector2 parentPixelsPerUnit{frame.pixelsPerUnit.x / scale.x, frame.pixelsPerUnit.y / scale.y};
    if (parentPixelsPerUnit.x == 0.0f || parentPixelsPerUnit.y == 0.0f) return;
    const engine::Vector2 offset = engine::Vector2(point.x, point.y) - frame.pivotOnScreen;
    marker.anchoredPosition += offset / parentPixelsPerUnit;
}

}  // namespace content
