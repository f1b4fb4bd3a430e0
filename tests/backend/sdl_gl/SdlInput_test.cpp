// SDL's input events as they reach the game through the input feed.
#include "backend/sdl_gl/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/InputFeed.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "tests/support/EngineFixture.h"

namespace engine {
// Failures name the events instead of printing their bytes.
void PrintTo(const InputEvent& event, std::ostream* out) {
    *out << InputEventTypeName(event.type) << "(" << event.id << ", " << event.position.x << ", " << event.position.y
         << ", " << event.value << ", \"" << event.text << "\")";
}
}  // namespace engine

namespace {

using engine::InputEvent;
using engine::InputEventType;
using engine::KeyCode;

// A 640 x 480 window on a dense screen: its drawing area is 1280 x 960 pixels.
constexpr int kWindowWidth = 640, kWindowHeight = 480, kDrawableWidth = 1280, kDrawableHeight = 960;

// Builds a button event in window points, counted from the top left as SDL does. Passing
// SDL_TOUCH_MOUSEID as `which` marks the event as SDL's mouse copy of a touch; the default 0
// stands for an ordinary mouse.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// With SDL_MOUSEWHEEL_FLIPPED the sign of `notches` is reversed, so one flipped notch is expected
// to scroll by -0.1.
SDL_Event Wheel(int notches, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.direction = direction;
    return e;
}

// Finger positions are fractions of the window, 0 to 1 from the top left, not points. The default
// device 1 only has to differ from SDL_MOUSE_TOUCHID, which marks a touch copied from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A nonzero `repeat` marks a key-down that the system sends again while the key is held.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// The event starts zeroed and the copy stops one byte short of the array, so the text stays
// terminated; a longer string would be cut.
SDL_Event TextTyped(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
    return e;
}

// Expected positions are in drawing-area pixels from the bottom left, unlike the points and
// fractions given to the SDL builders above.
InputEvent At(InputEventType type, int id, float x, float y) { return InputEvent{type, id, {x, y}, 0.0f, {}}; }
InputEvent Of(InputEventType type, int id) { return InputEvent{type, id, {0.0f, 0.0f}, 0.0f, {}}; }
InputEvent Scrolled(float amount) { return InputEvent{InputEventType::Scroll, 0, {0.0f, 0.0f}, amount, {}}; }
InputEvent Typed(const char* utf8) { return InputEvent{InputEventType::Text, 0, {0.0f, 0.0f}, 0.0f, utf8}; }
// A key event carries its KeyCode number in the same id field that holds the button or finger
// number of other events.
int KeyId(KeyCode key) { return static_cast<int>(key); }

// The two lists need not be equally long: an SDL event that should be dropped simply has no entry
// in `expected`.
struct InputCase {
    const char* name;
    std::vector<SDL_Event> sdl;
    std::vector<InputEvent> expected;
};

class SdlInputTest : public testsupport::EngineTest, public ::testing::WithParamInterface<InputCase> {};

// Every event the feed was given, in order, as the input system applied them.
TEST_P(SdlInputTest, ReachesTheFeedAsTheGameCountsIt) {
    auto& system = engine->Service<engine::InputSystem>();
    // Capture has to start before the first event is handled, because the check below sees just
    // what the recording holds.
    system.StartCapture();
    // One SdlInput serves the whole case, since a finger's id must be remembered from its down
    // event to its up event.
    backend::SdlInput input;
    // Both sizes are needed before the first event: mouse points scale by drawable over window,
    // here 2 each way, and finger fractions scale by the drawable size alone.
    input.SetWindowSize(kWindowWidth, kWindowHeight, kDrawableWidth, kDrawableHeight);
    // One event a frame, so the input system's one-change-per-control rule keeps their order.
    for (const SDL_Event& event : GetParam().sdl) {
        // Handle passes the translated event to the feed, and the Frame that follows lets the
        // input system apply and record it.
        input.Handle(event, engine::InputFeed::Current());
        Frame();
    }
    std::vector<InputEvent> applied;
    // Joins the frames into one list. A frame whose SDL event was dropped adds nothing, so the
    // order of events is checked but not the frame each one came in.
    for (const auto& frame : system.StopCapture().frames)
        applied.insert(applied.end(), frame.events.begin(), frame.events.end());
    // Comparing whole lists also catches surplus events, which is what the cases that expect an
    // empty list rely on.
    EXPECT_EQ(applied, GetParam().expected);
}

// Heights flip after scaling: the click at (10, 20) becomes x 10 * 2 = 20 and y 960 - 20 * 2 =
// 920, and the finger at (0.25, 0.75) becomes x 0.25 * 1280 = 320 and y (1 - 0.75) * 960 = 240. A
// wheel notch counts 0.1 and zero notches give no event. The X1 button and F1 are sent but
// expected nowhere, so unmapped controls must stay silent. Finger 73 gets id 0 because 71 has
// lifted, while 72 keeps 1. Case names go to gtest unchanged, so they must be unique and hold just
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SdlInputTest,
    ::testing::Values(
        // Window points become drawing-area pixels from the bottom left.
        InputCase{"LeftClickFlipsAndScales",
                  {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
                   MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20)},
                  {At(InputEventType::MouseDown, 0, 20, 920), At(InputEventType::MouseUp, 0, 20, 920)}},
        InputCase{"RightAndMiddleButtons",
                  {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 480),
                   MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 640, 0),
                   MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1)},
                  {At(InputEventType::MouseDown, 1, 0, 0), At(InputEventType::MouseDown, 2, 1280, 960)}},
        InputCase{"MouseMoves", {MouseMotion(320, 240)}, {At(InputEventType::MouseMove, 0, 640, 480)}},
        InputCase{"WheelNotchesAwayArePositive",
                  {Wheel(2), Wheel(1, SDL_MOUSEWHEEL_FLIPPED), Wheel(0)},
                  {Scrolled(0.2f), Scrolled(-0.1f)}},
        // SDL's mouse copy of a touch and touch copy of a click would double the input.
        InputCase{"CopiesOfTouchAndMouseAreDropped",
                  {MouseMotion(5, 5, SDL_TOUCH_MOUSEID), MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID),
                   Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
                  {}},
        InputCase{"FingerFromNormalisedPoints",
                  {Finger(SDL_FINGERDOWN, 900, 0.25f, 0.75f), Finger(SDL_FINGERMOTION, 900, 0.5f, 0.5f),
                   Finger(SDL_FINGERUP, 900, 0.5f, 0.5f)},
                  {At(InputEventType::FingerDown, 0, 320, 240), At(InputEventType::FingerMove, 0, 640, 480),
                   At(InputEventType::FingerUp, 0, 640, 480)}},
        // Engine ids stay small and stable: a lifted finger's id goes to the next finger down.
        InputCase{"FingerIdsStayStableAndAreReused",
                  {Finger(SDL_FINGERDOWN, 71, 0.0f, 0.0f), Finger(SDL_FINGERDOWN, 72, 1.0f, 1.0f),
                   Finger(SDL_FINGERUP, 71, 0.0f, 0.0f), Finger(SDL_FINGERMOTION, 72, 0.5f, 1.0f),
                   Finger(SDL_FINGERDOWN, 73, 0.0f, 1.0f)},
                  {At(InputEventType::FingerDown, 0, 0, 960), At(InputEventType::FingerDown, 1, 1280, 0),
                   At(InputEventType::FingerUp, 0, 0, 960), At(InputEventType::FingerMove, 1, 640, 0),
                   At(InputEventType::FingerDown, 0, 0, 0)}},
        InputCase{"UnknownFingersAreIgnored",
                  {Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f), Finger(SDL_FINGERUP, 5, 0.5f, 0.5f)},
                  {}},
        InputCase{"KeysWithoutRepeats",
                  {Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_ESCAPE, 1), Key(SDL_KEYUP, SDLK_ESCAPE),
                   Key(SDL_KEYDOWN, SDLK_q), Key(SDL_KEYDOWN, SDLK_z), Key(SDL_KEYDOWN, SDLK_0), Key(SDL_KEYDOWN, SDLK_7),
                   Key(SDL_KEYDOWN, SDLK_SPACE), Key(SDL_KEYDOWN, SDLK_LEFT), Key(SDL_KEYDOWN, SDLK_DOWN),
                   Key(SDL_KEYDOWN, SDLK_F1)},
                  {Of(InputEventType::KeyDown, KeyId(KeyCode::Escape)), Of(InputEventType::KeyUp, KeyId(KeyCode::Escape)),
                   Of(InputEventType::KeyDown, KeyId(KeyCode::Q)), Of(InputEventType::KeyDown, KeyId(KeyCode::Z)),
                   Of(InputEventType::KeyDown, KeyId(KeyCode::Alpha0)), Of(InputEventType::KeyDown, KeyId(KeyCode::Alpha7)),
                   Of(InputEventType::KeyDown, KeyId(KeyCode::Space)), Of(InputEventType::KeyDown, KeyId(KeyCode::LeftArrow)),
                   Of(InputEventType::KeyDown, KeyId(KeyCode::DownArrow))}},
        // A text entry reads the Backspace and Return keys; sending "\b" too would delete twice.
        InputCase{"TypingAndEditingKeys",
                  {TextTyped("d\xC3\xA9"), Key(SDL_KEYDOWN, SDLK_BACKSPACE), Key(SDL_KEYDOWN, SDLK_KP_ENTER)},
                  {Typed("d\xC3\xA9"), Of(InputEventType::KeyDown, KeyId(KeyCode::Backspace)),
                   Of(InputEventType::KeyDown, KeyId(KeyCode::Return))}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
