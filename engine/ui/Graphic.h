// Something drawn on a canvas (a picture or a text). A graphic that is a raycast target takes
// the taps that land on its rectangle, for itself or for the control above it, and keeps them
// from the world behind.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic : public Component {
public:
    // Linear RGBA, 0 to 1.
    Vector4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    // The element's rectangle; one is added to the object if it has none yet.
    RectTransform& rectTransform() const;

protected:
    explicit Graphic(bool raycastTargetByDefault) : raycastTarget(raycastTargetByDefault) {}
    // Gives the object a RectTransform if it has none: a graphic always has a rectangle.
    void Awake() override;
};

}  // namespace engine
