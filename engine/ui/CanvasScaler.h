// How big the interface is drawn on a given screen. With ScaleWithScreenSize a layout made for
// the reference resolution keeps its proportions on any screen: matchWidthOrHeight 0 follows the
// width, 1 the height, values between blend them (on a log scale, so halving and doubling balance).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler final : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    // ConstantPixelSize: pixels per canvas unit [Limits: > 0].
    float scaleFactor = 1.0f;
    // ScaleWithScreenSize: the screen size the layout was made for, in pixels [Limits: > 0].
    Vector2 referenceResolution{800.0f, 600.0f};
    // [Limits: 0 (width) to 1 (height)]
    float matchWidthOrHeight = 0.0f;

    // Pixels per canvas unit on a screen of this size. A value out of its limits is logged once
    // and replaced: a scale of 1, or the match clamped into 0..1.
    float ScaleFor(int screenWidth, int screenHeight) const;

private:
    void WarnOnce(const char* what) const;
    mutable bool warned_ = false;
};

}  // namespace engine
