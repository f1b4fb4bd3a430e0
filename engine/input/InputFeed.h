// The way input gets into the game. The window backend, the tests and the scripted player all
// push the same events here (a finger pressed, moved and lifted at a screen position, mouse
// buttons, the wheel, keys, typed text); they wait until the next frame starts, when the input
// system applies them in the order they came.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

namespace engine {

class InputFeed {
public:
    // The running engine's feed (made with the input system on first use).
    static InputFeed& Current();

    // Fingers. fingerId [Limits: >= 0] stays the same from press to release; positions in
    // pixels, origin at the bottom left of the screen.
    void FingerDown(int fingerId, const Vector2& position);
    void FingerMove(int fingerId, const Vector2& position);
    void FingerUp(int fingerId, const Vector2& position);
    // The device took the finger away (a call came in): the touch ends as Canceled.
    void FingerCancel(int fingerId);

    // Mouse. button [Limits: 0 left, 1 right, 2 middle]; positions in pixels.
    void MouseMove(const Vector2& position);
    void MouseDown(int button, const Vector2& position);
    void MouseUp(int button, const Vector2& position);
    // Wheel, in the units of the "Mouse ScrollWheel" axis: one notch away from the player is +0.1.
    void Scroll(float amount);

    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    // Typed text, UTF-8, for the focused text entry. "\b" deletes a character, "\n" ends the entry.
    void Text(std::string_view utf8);

    // A whole tap at a screen position: a finger press and lift when touch is supported, a left
    // click otherwise. The press shows on the next frame and the lift on the one after.
    void Tap(const Vector2& position);

    // Any event; a malformed one is refused with an error in the log. Returns whether it was queued.
    bool Push(InputEvent event);

    std::size_t pendingCount() const { return queue_.size(); }

private:
    friend class InputSystem;

    // Moves every queued event to the end of out, in order.
    void TakeInto(std::vector<InputEvent>& out);
    int FreeFingerForTap() const;

    std::vector<InputEvent> queue_;
    bool tapsAsTouch_ = true;
    std::vector<int> fingersDown_;  // as far as this feed has been told
};

}  // namespace engine
