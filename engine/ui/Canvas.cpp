// Canvas scale, root layout and registration with the event system.
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"

namespace engine {

// Derives a canvas's scale, size and root frame from the current screen size at each call, so
// nothing is cached to go stale on a resize. The scaler sets the scale, which size and rootFrame
// both use.
float Canvas::scaleFactor() const {
    const auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.0f;
    return scaler->ScaleFor(Screen::width(), Screen::height());
}

Vector2 Canvas::size() const {
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
}

RectFrame Canvas::rootFrame() const { return ScreenFrame(scaleFactor()); }

RectFrame Canvas::ScreenFrame(float pixelsPerUnit) {
    const Vector2 pixels(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const Vector2 units = pixels / pixelsPerUnit;
    // At 1920x1080 and scale 2 the centre is pixel (960, 540) and the rect runs from (-480, -270),
    // 960 by 540 units.
    return RectFrame{pixels * 0.5f, Vector2(pixelsPerUnit), Rect{-units.x * 0.5f, -units.y * 0.5f, units.x, units.y}};
}

void Canvas::OnEnable() { Engine::Current().Service<EventSystem>().AddCanvas(this); }

void Canvas::OnDisable() {
    // Only looks the event system up, so disabling a canvas never creates one.
    if (auto* events = Engine::Current().FindService<EventSystem>()) events->RemoveCanvas(this);
}

}  // namespace engine
