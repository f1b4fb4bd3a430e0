// What a control on a canvas hears from the event system about a pointer (a finger or the
// mouse): pressed on it, dragged after pressing on it, released, and clicked (released over the
// same control that took the press). A component takes these by also deriving from this class.
#pragma once

#include "engine/math/Vector.h"

namespace engine {

struct PointerEventData {
    int pointerId = -1;              // finger id, or -1 for the mouse
    Vector2 position{0.0f};          // pixels, origin bottom left
    Vector2 pressPosition{0.0f};     // where the press began
    Vector2 delta{0.0f};             // pixels moved since the last event of this pointer
};

class UIPointerHandler {
public:
    virtual ~UIPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace engine
