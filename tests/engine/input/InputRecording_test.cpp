// Capturing the applied input of a run and replaying it: the replay reads the same input frame
// by frame, also after a trip through JSON; damaged records are refused.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Input;
using engine::InputEventType;
using engine::InputFeed;
using engine::InputRecording;
using engine::KeyCode;
using engine::LogLevel;

// Everything the read face shows this frame, as text.
std::string InputSnapshot() {
    // Tests compare these snapshots as whole strings, so a difference in any value written here
    // fails them. Floats go out with the stream's default six significant digits; smaller
    // differences do not show.
    std::ostringstream out;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const engine::Touch t = Input::GetTouch(i);
        // The phase is written as its number; changes of position and the tap count are compared
        // too, not only where the finger is.
        out << "touch " << t.fingerId << ' ' << static_cast<int>(t.phase) << ' ' << t.position.x << ',' << t.position.y
            << " d" << t.deltaPosition.x << ',' << t.deltaPosition.y << " n" << t.tapCount << '\n';
    }
    // The three flags follow the button number without a gap: "mouse0110" is button 0 pressed this
    // frame, held, and not released.
    for (int b = 0; b < engine::kMouseButtonCount; ++b)
        out << "mouse" << b << Input::GetMouseButtonDown(b) << Input::GetMouseButton(b) << Input::GetMouseButtonUp(b);
    out << " at " << Input::mousePosition().x << ',' << Input::mousePosition().y;
    out << " wheel " << Input::GetAxis("Mouse ScrollWheel");
    // kSession presses Space and A but never Return, so Return shows that an untouched key stays
    // at 000 in both runs.
    for (const KeyCode key : {KeyCode::Space, KeyCode::Return, KeyCode::A})
        out << " key" << Input::GetKeyDown(key) << Input::GetKey(key) << Input::GetKeyUp(key);
    out << " text '" << Input::inputString() << "'";
    return out.str();
}

// What the player does before each frame of the session.
const std::vector<std::function<void(InputFeed&)>> kSession = {
    [](InputFeed& f) { f.FingerDown(0, {100, 100}); f.FingerUp(0, {100, 100}); },  // tap between frames
    [](InputFeed&) {},
    [](InputFeed& f) { f.FingerDown(0, {400, 300}); f.Scroll(-0.1f); },
    [](InputFeed& f) { f.FingerMove(0, {420, 310}); f.FingerDown(1, {800, 300}); },
    [](InputFeed& f) { f.FingerMove(1, {760, 300}); f.KeyDown(KeyCode::Space); f.KeyUp(KeyCode::Space); },
    [](InputFeed& f) { f.FingerUp(0, {420, 310}); f.FingerCancel(1); f.Text("n\xC3\xA9"); },
    [](InputFeed& f) { f.MouseMove({50, 60}); f.MouseDown(1, {50, 60}); },
    [](InputFeed& f) { f.MouseUp(1, {55, 65}); f.KeyDown(KeyCode::A); },
    [](InputFeed&) {},
};

class InputRecordingTest : public testsupport::EngineTest {
protected:
    // Swaps in a new engine in the middle of a test. The framework still calls SetUp before and
    // TearDown after the test body, so the pairs stay balanced. Fetch services again afterwards,
    // as the tests do, instead of using a reference taken before.
    void Restart() {
        TearDown();
        SetUp();
    }
};

TEST_F(InputRecordingTest, AReplayedCaptureReadsTheSameEveryFrameAfterAJsonRoundTrip) {
    engine::InputSystem& input = engine->Service<engine::InputSystem>();
    input.StartCapture();
    std::vector<std::string> played;
    for (const auto& step : kSession) {
        // The step queues its input before the frame runs, so the frame can apply it.
        step(InputFeed::Current());
        Frame();
        // Read after every single frame, because presses, releases and wheel steps show for one
        // frame only.
        played.push_back(InputSnapshot());
    }
    const InputRecording recording = input.StopCapture();
    // Frames without input count as well: the session has nine steps, and two of them queue
    // nothing.
    EXPECT_EQ(recording.frameCount, kSession.size());
    // What was applied, not what was queued: the lift of the first tap belongs to frame 1.
    ASSERT_GE(recording.frames.size(), 2u);
    EXPECT_EQ(recording.frames[0].frame, 0u);
    // Step 0 queued a press and a lift, but only the press was applied in frame 0.
    EXPECT_EQ(recording.frames[0].events.size(), 1u);
    EXPECT_EQ(recording.frames[1].frame, 1u);
    // Step 1 queues nothing itself, so this lift can only be the one left over from step 0.
    EXPECT_EQ(recording.frames[1].events[0].type, InputEventType::FingerUp);

    // Going through real text, and not just the JSON object, also tests how the accented letter
    // and the fractional wheel step survive being written and parsed.
    const std::string file = recording.ToJson().dump();
    const auto loaded = InputRecording::FromJson(nlohmann::json::parse(file));
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, recording);

    // The replay starts on a new engine, so nothing still held or counted from the first run can
    // help it match.
    Restart();
    engine->Service<engine::InputSystem>().StartReplay(*loaded);
    std::vector<std::string> replayed;
    for (std::size_t i = 0; i < kSession.size(); ++i) {
        // The tap arrives in the middle of the replay, at frame 4, while recorded fingers are
        // down; had it got through, the snapshots would differ.
        if (i == 4) InputFeed::Current().Tap({1, 1});  // live input does not disturb a replay
        Frame();
        replayed.push_back(InputSnapshot());
    }
    EXPECT_EQ(replayed, played);
    // A tap is a press and a lift, yet the warning is expected once.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Input: live input is ignored while recorded input is replayed."), 1);
    // Nobody stops the replay: after as many frames as were recorded it has ended by itself.
    EXPECT_FALSE(engine->Service<engine::InputSystem>().isReplaying());
}

TEST_F(InputRecordingTest, DamagedRecordsAreRefusedSayingWhere) {
    struct Case {
        const char* json;
        const char* where;
    };
    // Every string here is well-formed JSON, so the parser accepts it and the refusal comes from
    // FromJson. In the last case frameCount 3 allows frames 0 to 2, which makes 3 the first number
    // beyond it.
    const Case cases[] = {
        {R"([1, 2])", "at the top"},
        {R"({"frameCount": 3, "frames": []})", "\"screen\""},
        {R"({"screen": [1280, 720], "frameCount": -1, "frames": []})", "\"frameCount\""},
        {R"({"screen": [1280, 720], "frameCount": 3, "frames": [{"frame": 1, "events": [{"type": "poke"}]}]})",
         "frames[0].events[0]: unknown event type 'poke'"},
        {R"({"screen": [1280, 720], "frameCount": 3, "frames": [{"frame": 0, "events": [{"type": "fingerDown", "id": 0, "x": "a", "y": 1}]}]})",
         "frames[0].events[0]"},
        {R"({"screen": [1280, 720], "frameCount": 3, "frames": [{"frame": 0, "events": [{"type": "mouseDown", "id": 7, "x": 1, "y": 1}]}]})",
         "mouse button 7 does not exist"},
        {R"({"screen": [1280, 720], "frameCount": 3, "frames": [{"frame": 2, "events": []}, {"frame": 1, "events": []}]})",
         "frames[1]: frames out of order"},
        {R"({"screen": [1280, 720], "frameCount": 3, "frames": [{"frame": 3, "events": []}]})",
         "frame beyond frameCount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Several cases expect similar places, such as frames[0].events[0]; without clearing, an
        // earlier case's message could satisfy a later one.
        log.Clear();
        EXPECT_FALSE(InputRecording::FromJson(nlohmann::json::parse(c.json)).has_value());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.where));
    }
}

// A desktop without touch: the capture notes it, keeps only the last of a pointer's moves in a
// row, and the replay on a touch device reads the clicks as the desktop did.
TEST_F(InputRecordingTest, ACaptureKeepsTheDevicesTouchAndTheLastOfAPointersMoves) {
    engine::InputSystem& input = engine->Service<engine::InputSystem>();
    // Set before the capture starts, so the recording is made with touch already off.
    input.SetTouchSupported(false);
    input.StartCapture();
    InputFeed& feed = InputFeed::Current();
    // Five events become three: the moves before the press shrink to (20, 30), the press at (25,
    // 30) stays, and the moves after it shrink to (41, 52). The press separates the two runs, so
    // they are not merged across it.
    feed.MouseMove({10, 10});
    feed.MouseMove({20, 30});
    feed.MouseDown(0, {25, 30});
    feed.MouseMove({40, 50});
    feed.MouseMove({41, 52});
    Frame();
    const std::string played = InputSnapshot();
    const InputRecording recording = input.StopCapture();
    EXPECT_FALSE(recording.touchSupported);
    // Stops the test here if the count is off, since the lines below index into the frame.
    ASSERT_EQ(recording.frames.size(), 1u);
    const auto& events = recording.frames[0].events;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].position, engine::Vector2(20, 30));
    EXPECT_EQ(events[1].type, InputEventType::MouseDown);
    EXPECT_EQ(events[2].position, engine::Vector2(41, 52));

    Restart();
    // Touch support is not switched off again after the restart, so the false read at the end
    // comes from the recording.
    engine->Service<engine::InputSystem>().StartReplay(recording);
    Frame();
    EXPECT_EQ(InputSnapshot(), played);
    EXPECT_FALSE(Input::touchSupported()) << "the replay reports the recorded device";
}

TEST_F(InputRecordingTest, AReplayOnAnotherScreenSizeWarns) {
    InputRecording recording;
    recording.screenWidth = 640;
    recording.screenHeight = 360;
    recording.frameCount = 1;
    // The warning is expected from StartReplay itself; no frame has to run first.
    engine->Service<engine::InputSystem>().StartReplay(recording);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "captured on a 640x360 screen and is replayed on 1280x720"));
}

}  // namespace
