// The root of a layer of interface drawn over the game view (the HUD, the pause panel, the
// loading cover): it fills the screen, and a canvas with a higher sortingOrder draws over, and
// takes taps before, one with a lower. A CanvasScaler on the same object sets its scale.
// Enabling a canvas makes the event system exist, so its widgets take taps.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas final : public Component {
public:
    // Higher draws on top; equal orders draw in the order the canvas objects were created.
    int sortingOrder = 0;

    // Pixels per canvas unit: from an enabled CanvasScaler on this object, else 1.
    float scaleFactor() const;
    // The canvas size in its own units (the screen size divided by the scale).
    Vector2 size() const;
    // The frame of the whole screen at this canvas's scale: the root of its elements' layout.
    RectFrame rootFrame() const;

    // The whole screen at a scale (pixels per unit), pivot in the middle.
    static RectFrame ScreenFrame(float pixelsPerUnit);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
