// The input queue between frames.
#include "engine/input/InputFeed.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {

// Collects input events in one queue until the next frame takes them. The named calls wrap their
// arguments in an InputEvent and go through Push, which refuses malformed events, notes which
// fingers are down and appends in arrival order; TakeInto hands the queue over and empties it.
// fingersDown_ follows what was pushed, not what has been applied, so Tap can pick a free finger
// at once.
InputFeed& InputFeed::Current() { return Engine::Current().Service<InputSystem>().feed(); }

void InputFeed::FingerDown(int fingerId, const Vector2& position) {
    Push(InputEvent{InputEventType::FingerDown, fingerId, position, 0.0f, {}});
}
void InputFeed::FingerMove(int fingerId, const Vector2& position) {
    Push(InputEvent{InputEventType::FingerMove, fingerId, position, 0.0f, {}});
}
void InputFeed::FingerUp(int fingerId, const Vector2& position) {
    Push(InputEvent{InputEventType::FingerUp, fingerId, position, 0.0f, {}});
}
void InputFeed::FingerCancel(int fingerId) {
    Push(InputEvent{InputEventType::FingerCancel, fingerId, Vector2(0.0f), 0.0f, {}});
}
void InputFeed::MouseMove(const Vector2& position) {
    Push(InputEvent{InputEventType::MouseMove, 0, position, 0.0f, {}});
}
void InputFeed::MouseDown(int button, const Vector2& position) {
    Push(InputEvent{InputEventType::MouseDown, button, position, 0.0f, {}});
}
void InputFeed::MouseUp(int button, const Vector2& position) {
    Push(InputEvent{InputEventType::MouseUp, button, position, 0.0f, {}});
}
void InputFeed::Scroll(float amount) { Push(InputEvent{InputEventType::Scroll, 0, Vector2(0.0f), amount, {}}); }
void InputFeed::KeyDown(KeyCode key) {
    Push(InputEvent{InputEventType::KeyDown, static_cast<int>(key), Vector2(0.0f), 0.0f, {}});
}
void InputFeed::KeyUp(KeyCode key) {
    Push(InputEvent{InputEventType::KeyUp, static_cast<int>(key), Vector2(0.0f), 0.0f, {}});
}
void InputFeed::Text(std::string_view utf8) {
    // Dropped without a log line; Push itself would accept an empty text.
    if (utf8.empty()) return;
    Push(InputEvent{InputEventType::Text, 0, Vector2(0.0f), 0.0f, std::string(utf8)});
}

void InputFeed::Tap(const Vector2& position) {
    if (tapsAsTouch_) {
        // Chosen before FingerDown marks it as used. FingerUp frees it again, so two taps in a row
        // both get finger 0 when no other finger is held.
        const int finger = FreeFingerForTap();
        FingerDown(finger, position);
        FingerUp(finger, position);
    } else {
        MouseMove(position);
        MouseDown(0, position);
        MouseUp(0, position);
    }
}

int InputFeed::FreeFingerForTap() const {
    // Finds the lowest id not held: with 0 and 1 down it gives 2, with 0 and 2 down it gives 1.
    int finger = 0;
    while (std::find(fingersDown_.begin(), fingersDown_.end(), finger) != fingersDown_.end()) ++finger;
    return finger;
}

bool InputFeed::Push(InputEvent event) {
    // Checked before anything changes, so a refused event leaves the queue and the finger list as
    // they were.
    const std::string problem = InputEventProblem(event);
    if (!problem.empty()) {
        Log::Error(std::string("Input: refused an input event: ") + problem + ".");
        return false;
    }
    if (event.type == InputEventType::FingerDown) {
        // A repeated press is still queued but listed once, so each id appears at most once.
        if (std::find(fingersDown_.begin(), fingersDown_.end(), event.id) == fingersDown_.end())
            fingersDown_.push_back(event.id);
    } else if (event.type == InputEventType::FingerUp || event.type == InputEventType::FingerCancel) {
        // Does nothing for a finger that isn't listed; a lift without a press is queued all the
        // same.
        std::erase(fingersDown_, event.id);
    }
    queue_.push_back(std::move(event));
    return true;
}

void InputFeed::TakeInto(std::vector<InputEvent>& out) {
    for (InputEvent& event : queue_) out.push_back(std::move(event));
    // The events were moved from but still sit in the queue; without this the next call would hand
    // over their remains.
    queue_.clear();
}

}  // namespace engine
