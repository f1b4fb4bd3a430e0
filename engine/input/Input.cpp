// The read face over the running engine's input system.
#include "engine/input/Input.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

// Answers input queries by forwarding them to the running engine's InputSystem, with a fixed
// fallback when there is no engine. System() looks the service up on every call, so no pointer
// outlives an engine here. Button numbers, key codes and touch indexes are checked before the
// system is asked, and bad ones go to ReportOnce under a key that names the offending value.
InputSystem* System() {
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->Service<InputSystem>() : nullptr;
}

// The report key holds the number, so buttons 5 and 7 are each reported, while asking for 5 again
// adds nothing.
bool ButtonExists(InputSystem& input, int button) {
    if (button >= 0 && button < kMouseButtonCount) return true;
    input.ReportOnce("button " + std::to_string(button),
                     "Input: mouse button " + std::to_string(button) + " does not exist (0 left, 1 right, 2 middle).");
    return false;
}

bool KeyExists(InputSystem& input, KeyCode key) {
    if (IsKey(key)) return true;
    // Printed as a number because a cast can bring in a code that has no enumerator.
    const std::string code = std::to_string(static_cast<int>(key));
    input.ReportOnce("key " + code, "Input: key code " + code + " is not a key; it reads as not pressed.");
    return false;
}

}  // namespace

int Input::touchCount() {
    InputSystem* input = System();
    return input ? input->touchCount() : 0;
}

Touch Input::GetTouch(int index) {
    InputSystem* input = System();
    if (!input) return Touch{};
    if (index < 0 || index >= input->touchCount()) {
        // The key holds the index but not the touch count, so a later miss on the same index
        // counts as the same report even if the count differs.
        input->ReportOnce("touch " + std::to_string(index),
                          "Input: GetTouch(" + std::to_string(index) + ") is out of range; " +
                              std::to_string(input->touchCount()) + " touches this frame.");
        return Touch{};
    }
    return input->touch(index);
}

bool Input::touchSupported() {
    InputSystem* input = System();
    // Without an engine the two touch settings read true, the same as their defaults, unlike the
    // pressed states, which read false.
    return input ? input->touchSupported() : true;
}

void Input::SetTouchSupported(bool supported) {
    // Without an engine the call has no effect; the setting isn't kept for an engine started
    // later.
    if (InputSystem* input = System()) input->SetTouchSupported(supported);
}

bool Input::simulateMouseWithTouches() {
    InputSystem* input = System();
    return input ? input->simulateMouseWithTouches() : true;
}

void Input::SetSimulateMouseWithTouches(bool simulate) {
    if (InputSystem* input = System()) input->SetSimulateMouseWithTouches(simulate);
}

bool Input::GetMouseButtonDown(int button) {
    InputSystem* input = System();
    // The order of the tests matters: the null check guards *input, and the existence check keeps
    // a bad number from reaching the system. The other button and key queries follow the same
    // pattern.
    return input && ButtonExists(*input, button) && input->mouseButtonDown(button);
}

bool Input::GetMouseButton(int button) {
    InputSystem* input = System();
    return input && ButtonExists(*input, button) && input->mouseButton(button);
}

bool Input::GetMouseButtonUp(int button) {
    InputSystem* input = System();
    return input && ButtonExists(*input, button) && input->mouseButtonUp(button);
}

Vector2 Input::mousePosition() {
    InputSystem* input = System();
    return input ? input->mousePosition() : Vector2(0.0f);
}

float Input::GetAxis(std::string_view axisName) {
    InputSystem* input = System();
    if (!input) return 0.0f;
    // The match is exact, including case and the space.
    if (axisName == "Mouse ScrollWheel") return input->scrollDelta();
    const std::string name(axisName);
    input->ReportOnce("axis " + name, "Input: axis '" + name + "' is not set up; it reads 0.");
    return 0.0f;
}

bool Input::GetKeyDown(KeyCode key) {
    InputSystem* input = System();
    return input && KeyExists(*input, key) && input->keyDown(key);
}

bool Input::GetKey(KeyCode key) {
    InputSystem* input = System();
    return input && KeyExists(*input, key) && input->key(key);
}

bool Input::GetKeyUp(KeyCode key) {
    InputSystem* input = System();
    return input && KeyExists(*input, key) && input->keyUp(key);
}

std::string_view Input::inputString() {
    InputSystem* input = System();
    // The result is a view and owns no characters; copy it into a std::string to keep the text.
    return input ? std::string_view(input->typedText()) : std::string_view();
}

}  // namespace engine
