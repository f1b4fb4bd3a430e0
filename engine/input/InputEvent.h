// One raw happening from the device, the tests or the scripted player (a finger pressed, the
// mouse moved, a key released, text typed), as it waits in the input queue and as it is recorded
// for a replay.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"

namespace engine {

// Mouse buttons: 0 left, 1 right, 2 middle.
inline constexpr int kMouseButtonCount = 3;

enum class InputEventType : std::uint8_t {
    FingerDown, FingerMove, FingerUp, FingerCancel,
    MouseMove, MouseDown, MouseUp, Scroll,
    KeyDown, KeyUp,
    Text
};

struct InputEvent {
    InputEventType type = InputEventType::MouseMove;
    int id = 0;                // finger id, mouse button (0 left, 1 right, 2 middle) or KeyCode number
    Vector2 position{0.0f};    // pixels, origin bottom left (fingers and mouse)
    float value = 0.0f;        // Scroll: the wheel axis amount
    std::string text;          // Text: UTF-8

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

// Name of the type as recorded input writes it ("fingerDown", "scroll", ...).
std::string_view InputEventTypeName(InputEventType type);
std::optional<InputEventType> InputEventTypeFromName(std::string_view name);
// Whether events of the type carry a position on the screen (fingers and mouse).
bool HasPosition(InputEventType type);

// What is wrong with the event (a negative finger id, a mouse button or key that does not exist,
// a position or amount that is not a finite number), or an empty text when it is sound.
std::string InputEventProblem(const InputEvent& event);

}  // namespace engine
