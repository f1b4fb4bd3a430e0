// Touch phases over frames, no lost taps, mouse from touch, buttons and keys, the wheel axis,
// and the refusal of malformed input.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Input;
using engine::InputEvent;
using engine::InputEventType;
using engine::InputFeed;
using engine::KeyCode;
using engine::LogLevel;
using engine::TouchPhase;
using engine::Vector2;

// The switch has no default, so a compiler that checks enum switches can point out a phase added
// later. The '?' is returned for a value that matches no case.
char PhaseLetter(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return 'B';
        case TouchPhase::Moved: return 'M';
        case TouchPhase::Stationary: return 'S';
        case TouchPhase::Ended: return 'E';
        case TouchPhase::Canceled: return 'C';
    }
    return '?';
}

// "0B 1S": each touch as finger id and phase, in touch order.
std::string TouchSummary() {
    // With no touches the result is the empty string, which the tables use for a frame after the
    // last finger has gone.
    std::string out;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const engine::Touch t = Input::GetTouch(i);
        if (!out.empty()) out += ' ';
        out += std::to_string(t.fingerId) + PhaseLetter(t.phase);
    }
    return out;
}

// Tests using this vary only x; y stays at 50, so a difference between two events lies in x alone.
InputEvent Finger(InputEventType type, int id, float x = 100.0f) { return InputEvent{type, id, Vector2(x, 50.0f), 0.0f, {}}; }

class InputSystemTest : public testsupport::EngineTest {
protected:
    // Looked up on each call and not stored, so a call after Restart gets the feed that is current
    // then.
    InputFeed& feed() { return InputFeed::Current(); }
    // A fresh engine and log for the next case of a table.
    void Restart() {
        TearDown();
        // Cleared between the two steps: messages from shutting the old engine down are dropped,
        // while those from starting the new one are kept.
        log.Clear();
        SetUp();
    }
};

// All events are queued at once before the first frame; perFrame then holds the expected summary
// of each following frame, and its length sets how many frames run.
struct PhaseCase {
    const char* name;
    std::vector<InputEvent> queuedBeforeFirstFrame;
    std::vector<std::string> perFrame;
    bool warns;
};

TEST_F(InputSystemTest, TouchPhasesFollowTheFingerOverFrames) {
    using T = InputEventType;
    // A finger shows one phase a frame, so down, up, down, up takes four frames. Events of another
    // finger do not wait: both presses land in frame 0, and the lift of finger 0 in frame 1 gives
    // "0E 1S". The repeated press is folded into frame 0, where the phase stays Began; had it
    // waited, frame 1 would read "0M" and not "0S".
    const std::vector<PhaseCase> cases = {
        {"held finger", {Finger(T::FingerDown, 0)}, {"0B", "0S", "0S"}, false},
        {"press and lift between frames", {Finger(T::FingerDown, 0), Finger(T::FingerUp, 0)}, {"0B", "0E", ""}, false},
        {"two taps between frames keep their order",
         {Finger(T::FingerDown, 0), Finger(T::FingerUp, 0), Finger(T::FingerDown, 0), Finger(T::FingerUp, 0)},
         {"0B", "0E", "0B", "0E", ""}, false},
        {"cancel", {Finger(T::FingerDown, 3), Finger(T::FingerCancel, 3)}, {"3B", "3C", ""}, false},
        {"second finger is independent of the first's tap",
         {Finger(T::FingerDown, 0), Finger(T::FingerDown, 1), Finger(T::FingerUp, 0)}, {"0B 1B", "0E 1S", "1S"}, false},
        {"pressed again while down reads as a move", {Finger(T::FingerDown, 0), Finger(T::FingerDown, 0, 120.0f)},
         {"0B", "0S"}, true},
        {"lift of a finger that is not down", {Finger(T::FingerUp, 5)}, {""}, true},
    };
    for (const PhaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        for (const InputEvent& e : c.queuedBeforeFirstFrame) feed().Push(e);
        for (const std::string& expected : c.perFrame) {
            Frame();
            EXPECT_EQ(TouchSummary(), expected);
        }
        // Checked both ways: the odd sequences must warn, and the ordinary ones must stay quiet.
        EXPECT_EQ(log.Contains(LogLevel::Warning, "Input: finger"), c.warns);
    }
}

TEST_F(InputSystemTest, MovesGiveMovedWithTheirDeltaAndStillFramesStationary) {
    feed().FingerDown(0, {100, 100});
    Frame();
    feed().FingerMove(0, {110, 95});
    feed().FingerMove(0, {130, 90});  // several moves in one frame add up
    Frame();
    engine::Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, Vector2(130, 90));
    // The delta runs from the position at the end of the previous frame: 130 - 100 = 30 and 90 -
    // 100 = -10. The stop at (110, 95) leaves no trace of its own.
    EXPECT_EQ(t.deltaPosition, Vector2(30, -10));
    EXPECT_NEAR(t.deltaTime, 1.0f / 30.0f, 1e-4f);

    feed().FingerMove(0, {130, 90});  // a move to where it already is changes nothing
    Frame();
    // The touch is a copy, so it has to be read again after each frame.
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Stationary);
    EXPECT_EQ(t.deltaPosition, Vector2(0, 0));

    feed().FingerUp(0, {140, 90});
    Frame();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    // A lift at a new place still reports its travel, 140 - 130 = 10, but the phase is Ended and
    // not Moved.
    EXPECT_EQ(t.deltaPosition, Vector2(10, 0));
}

TEST_F(InputSystemTest, QuickTapsAtOnePlaceCountUp) {
    struct Case {
        const char* name;
        int framesBetween;
        float secondX;
        int expected;
    };
    // Each of the last two cases changes one thing against the first: 300 units of distance, or 12
    // more frames, which is 0.4 s at 1/30 s a frame. Either one alone starts the count at 1 again.
    const Case cases[] = {{"quick, same place", 0, 100.0f, 2},
                          {"quick, far away", 0, 400.0f, 1},
                          {"slow, same place", 12, 100.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        feed().Tap({100, 100});
        Frame(2);  // Began, Ended
        Frame(c.framesBetween);
        feed().Tap({c.secondX, 100});
        Frame();
        // The second tap is read in the frame it begins, so the count is already right at the
        // press, not only after the lift.
        EXPECT_EQ(Input::GetTouch(0).tapCount, c.expected);
    }
}

TEST_F(InputSystemTest, TheFirstFingerDrivesTheMouseUnlessSwitchedOff) {
    for (const bool simulate : {true, false}) {
        SCOPED_TRACE(simulate ? "simulated" : "not simulated");
        Restart();
        // Set after Restart, so that it applies to the engine this round runs on.
        Input::SetSimulateMouseWithTouches(simulate);
        feed().FingerDown(0, {200, 300});
        Frame();
        EXPECT_EQ(Input::GetMouseButtonDown(0), simulate);
        EXPECT_EQ(Input::GetMouseButton(0), simulate);
        // No mouse event is sent in this test, so without simulation the pointer stays at (0, 0).
        EXPECT_EQ(Input::mousePosition(), simulate ? Vector2(200, 300) : Vector2(0, 0));

        feed().FingerDown(1, {900, 100});  // a second finger leaves the mouse alone
        feed().FingerMove(0, {210, 310});
        Frame();
        EXPECT_FALSE(Input::GetMouseButtonDown(0));
        EXPECT_EQ(Input::GetMouseButton(0), simulate);
        EXPECT_EQ(Input::mousePosition(), simulate ? Vector2(210, 310) : Vector2(0, 0));

        feed().FingerUp(0, {220, 320});
        Frame();
        // In the frame of the lift the release shows and the button already reads as not held.
        EXPECT_EQ(Input::GetMouseButtonUp(0), simulate);
        EXPECT_FALSE(Input::GetMouseButton(0));
        Frame();
        EXPECT_FALSE(Input::GetMouseButtonUp(0));
        EXPECT_FALSE(Input::GetMouseButton(0));  // finger 1 is still down but was never the first
    }
}

TEST_F(InputSystemTest, ButtonsAndKeysPressedAndReleasedBetweenFramesShowBothEdges) {
    // Holding the actions and reads as functions lets buttons and keys go through the same checks.
    struct Control {
        const char* name;
        std::function<void(InputFeed&)> pressAndRelease;
        std::function<bool()> down, held, up;
    };
    const Control controls[] = {
        {"left button", [](InputFeed& f) { f.MouseDown(0, {5, 5}); f.MouseUp(0, {6, 6}); },
         [] { return Input::GetMouseButtonDown(0); }, [] { return Input::GetMouseButton(0); },
         [] { return Input::GetMouseButtonUp(0); }},
        {"right button", [](InputFeed& f) { f.MouseDown(1, {5, 5}); f.MouseUp(1, {6, 6}); },
         [] { return Input::GetMouseButtonDown(1); }, [] { return Input::GetMouseButton(1); },
         [] { return Input::GetMouseButtonUp(1); }},
        {"Escape", [](InputFeed& f) { f.KeyDown(KeyCode::Escape); f.KeyUp(KeyCode::Escape); },
         [] { return Input::GetKeyDown(KeyCode::Escape); }, [] { return Input::GetKey(KeyCode::Escape); },
         [] { return Input::GetKeyUp(KeyCode::Escape); }},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        Restart();
        // Both events are queued before a frame runs. The release has to wait for the second
        // frame, or the press would never be seen as held.
        c.pressAndRelease(feed());
        Frame();
        EXPECT_TRUE(c.down());
        EXPECT_TRUE(c.held());
        EXPECT_FALSE(c.up());
        Frame();
        EXPECT_FALSE(c.down());
        EXPECT_FALSE(c.held());
        EXPECT_TRUE(c.up());
        // The release shows for one frame and is gone in this third one.
        Frame();
        EXPECT_FALSE(c.up());
    }
}

TEST_F(InputSystemTest, ScrollWheelAxisSumsTheFrameAndReadsZeroAfter) {
    feed().Scroll(0.1f);
    feed().Scroll(0.2f);
    Frame();
    // Compared with a float tolerance, because 0.1 + 0.2 need not give exactly the float 0.3. The
    // zero below is exact: nothing carries over to the next frame.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.3f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(InputSystemTest, BadReadsLogAnErrorOnceAndReadAsNothing) {
    struct Case {
        const char* name;
        // The button and key reads are turned into 1 or 0 so that one table can hold them beside
        // the axis.
        std::function<float()> read;
        const char* message;
    };
    const Case cases[] = {
        {"unknown axis", [] { return Input::GetAxis("Horizontal"); }, "Input: axis 'Horizontal' is not set up; it reads 0."},
        {"mouse button 5", [] { return Input::GetMouseButton(5) ? 1.0f : 0.0f; },
         "Input: mouse button 5 does not exist (0 left, 1 right, 2 middle)."},
        {"key None", [] { return Input::GetKeyDown(KeyCode::None) ? 1.0f : 0.0f; },
         "Input: key code 0 is not a key; it reads as not pressed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame();
        EXPECT_EQ(c.read(), 0.0f);
        // The second read is what tests "once": it must return nothing again without adding
        // another message.
        EXPECT_EQ(c.read(), 0.0f);
        EXPECT_EQ(log.Count(LogLevel::Error, c.message), 1);
    }
}

TEST_F(InputSystemTest, MalformedEventsAreRefusedWithAnError) {
    const float nan = std::nanf("");
    // One fault each: a negative finger id, a position that is not a number, a button past the
    // last one (2), key code 0, a key code one past the end, and an infinite wheel step.
    const InputEvent bad[] = {
        {InputEventType::FingerDown, -1, Vector2(1, 1), 0, {}},
        {InputEventType::FingerMove, 0, Vector2(nan, 1), 0, {}},
        {InputEventType::MouseDown, 3, Vector2(1, 1), 0, {}},
        {InputEventType::KeyDown, 0, Vector2(0), 0, {}},
        {InputEventType::KeyUp, engine::kKeyCodeCount, Vector2(0), 0, {}},
        {InputEventType::Scroll, 0, Vector2(0), INFINITY, {}},
    };
    for (const InputEvent& e : bad) {
        SCOPED_TRACE(std::string(engine::InputEventTypeName(e.type)));
        // All the cases expect the same message, so each must start with an empty log.
        log.Clear();
        EXPECT_FALSE(feed().Push(e));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Input: refused an input event"));
    }
    // Checked once after the loop: none of the six events was left in the queue.
    EXPECT_EQ(feed().pendingCount(), 0u);
}

TEST_F(InputSystemTest, TapIsAFingerOnTouchScreensAndAClickOtherwise) {
    for (const bool touch : {true, false}) {
        SCOPED_TRACE(touch ? "touch" : "mouse");
        Restart();
        // With simulation on, a finger would press the left button as well, and the button checks
        // could not tell a touch from a click.
        Input::SetSimulateMouseWithTouches(false);
        Input::SetTouchSupported(touch);
        feed().Tap({300, 200});
        Frame();
        EXPECT_EQ(TouchSummary(), touch ? "0B" : "");
        EXPECT_EQ(Input::GetMouseButtonDown(0), !touch);
        // In both modes the tap's release comes one frame after its press.
        Frame();
        EXPECT_EQ(TouchSummary(), touch ? "0E" : "");
        EXPECT_EQ(Input::GetMouseButtonUp(0), !touch);
    }
}

}  // namespace
