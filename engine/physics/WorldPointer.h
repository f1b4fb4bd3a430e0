// Pointer presses on world objects. The UI event system hands over every press and release that
// no widget took; a press goes down the ray from the main camera through its screen position, and
// the components of the first collider's object that are PointerReceivers get OnMouseDown; the
// release of that pointer gets OnMouseUp on the same object, and OnMouseUpAsButton as well when it
// is released over the same collider.
#pragma once

#include "engine/math/Vector.h"

namespace engine {

class PointerReceiver {
public:
    virtual ~PointerReceiver() = default;
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
};

class WorldPointer {
public:
    // pointerId: a finger id, or -1 for the mouse. Screen positions in pixels, origin bottom left.
    static void Press(int pointerId, const Vector2& screenPosition);
    static void Release(int pointerId, const Vector2& screenPosition);
};

}  // namespace engine
