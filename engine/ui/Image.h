// A picture on a canvas: panel backgrounds, icons, button faces and filled bars (the health bar
// is a Filled image whose fillAmount runs from 0, empty, to 1, full). Images take taps by default.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
// Horizontal and Vertical fill from fillOrigin 0 (left, bottom) or 1 (right, top); the radial
// methods sweep from fillOrigin (0 bottom, 1 right, 2 top, 3 left) in the fillClockwise sense.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image final : public Graphic {
public:
    Image() : Graphic(true) {}

    // Name of the picture in the game's content; empty draws a plain rectangle of the colour.
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Keep the picture's proportions inside the rectangle instead of stretching it.
    bool preserveAspect = false;

    // Part shown of a Filled image, 0 to 1.
    float fillAmount() const { return fillAmount_; }
    // Clamped into 0..1 (a bar may be asked to show a little under empty); not a number is
    // logged and leaves the amount as it was.
    void SetFillAmount(float amount);

    // Where the picture goes on the screen, in pixels: the whole rectangle, or with
    // preserveAspect the largest centred part of it with the picture's proportions.
    // pictureAspect is the picture's width over its height [Limits: > 0; other values stretch].
    Rect DrawRect(float pictureAspect) const;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
