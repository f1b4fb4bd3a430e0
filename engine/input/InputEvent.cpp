// Names of the input event types in recorded input.
#include "engine/input/InputEvent.h"

#include <array>
#include <cmath>

#include "engine/input/KeyCode.h"

namespace engine {
namespace {

// Translates event types to and from their recorded names and judges whether an event is well
// formed. The table is indexed by the enum's number, so its order must match InputEventType:
// FingerDown is 0 and reads "fingerDown", Text is 10 and reads "text". Both directions use this
// one table, so what is written can be read back. InputEventProblem serves the live queue and the
// JSON reader alike, which holds both to the same rules.
constexpr std::array<std::string_view, 11> kTypeNames = {
    "fingerDown", "fingerMove", "fingerUp", "fingerCancel", "mouseMove", "mouseDown",
    "mouseUp",    "scroll",     "keyDown",  "keyUp",        "text"};

}  // namespace

bool HasPosition(InputEventType type) {
    switch (type) {
        case InputEventType::FingerDown:
        case InputEventType::FingerMove:
        case InputEventType::FingerUp:
        case InputEventType::MouseMove:
        case InputEventType::MouseDown:
        case InputEventType::MouseUp:
            return true;
        // FingerCancel ends up here with scroll, keys and text: it names a finger but carries no
        // position.
        default:
            return false;
    }
}

std::string_view InputEventTypeName(InputEventType type) {
    const auto index = static_cast<std::size_t>(type);
    // A number outside the enum, such as 11, reads "unknown", which the reverse lookup turns into
    // nullopt.
    return index < kTypeNames.size() ? kTypeNames[index] : std::string_view("unknown");
}

std::optional<InputEventType> InputEventTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
        if (kTypeNames[i] == name) return static_cast<InputEventType>(i);
    }
    return std::nullopt;
}

std::string InputEventProblem(const InputEvent& event) {
    // Infinities fail this as well as NaN. It is worked out for every event but consulted only for
    // types with a position.
    const bool finitePosition = std::isfinite(event.position.x) && std::isfinite(event.position.y);
    switch (event.type) {
        case InputEventType::FingerDown:
        case InputEventType::FingerMove:
        case InputEventType::FingerUp:
            if (!finitePosition) return "finger " + std::to_string(event.id) + " at a position that is not a number";
            // A good position isn't enough: these types still need the id check that FingerCancel
            // enters directly.
            [[fallthrough]];
        case InputEventType::FingerCancel:
            if (event.id < 0) return "finger id " + std::to_string(event.id) + " is negative";
            return {};
        case InputEventType::MouseMove:
            return finitePosition ? std::string() : "mouse position is not a number";
        case InputEventType::MouseDown:
        case InputEventType::MouseUp:
            if (event.id < 0 || event.id >= kMouseButtonCount)
                return "mouse button " + std::to_string(event.id) + " does not exist (0 left, 1 right, 2 middle)";
            return finitePosition ? std::string() : "mouse position is not a number";
        case InputEventType::Scroll:
            return std::isfinite(event.value) ? std::string() : "scroll amount is not a number";
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            // Valid codes run from 1 to kKeyCodeCount - 1, so zero is refused too.
            if (event.id <= 0 || event.id >= kKeyCodeCount)
                return "key code " + std::to_string(event.id) + " does not exist";
            return {};
        case InputEventType::Text:
            return {};
    }
    // Every listed type has returned by now, so only a number outside the enum gets here.
    return "unknown event type " + std::to_string(static_cast<int>(event.type));
}

}  // namespace engine
