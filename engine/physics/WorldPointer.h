// Pointer presses on world objects. The UI event system hands over every press and release that
// no widget took; a press goes down the ray from the main camera through its screen position, and
// the components of the first collider's object that are PointerReceivers get OnMouseDown; the
// release of that pointer gets OnMouseUp on the same object, and OnMouseUpAsButton as well when it
// is released over the same collider.
//
// The ray reaches as far as the camera's far plane, hits trigger colliders too (build-node pads
// may be triggers), passes over the "Ignore Raycast" layer, and stops at the nearest collider it
// enters. Only enabled components of an active object hear the calls. Each pointer id is followed
// on its own; the pressed object is held by handle, so a release after it was destroyed tells
// nobody. A press with no main camera is logged and reaches nothing.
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
