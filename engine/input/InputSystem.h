// The engine's input service. At the start of each frame it applies what the feed queued since
// the last frame and holds the result for the whole frame: the touches with their phases, the
// mouse buttons and position (the first finger drives them too), the wheel, the keys and the
// typed text. It also captures the applied input for a replay and plays such a capture back.
//
// One change per control per frame: a finger pressed and lifted between two frames shows Began
// on one frame and Ended on the next, a click pressed and released between frames shows the
// press on one frame and the release on the next, so no tap is lost. A later change of the same
// finger, button or key waits for the following frame, keeping its order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputRecording.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class InputSystem final : public EngineSystem {
public:
    // Two taps count as one double tap when the second begins within this many unscaled seconds
    // of the first one's lift, and within this many inches of it.
    static constexpr float kMultiTapSeconds = 0.3f;
    static constexpr float kMultiTapInches = 0.25f;

    InputSystem();

    int order() const override { return kInputOrder; }
    void OnFrameStart() override;

    InputFeed& feed() { return feed_; }

    // Settings. Touch is reported as supported unless switched off (true headless, so the
    // scripted player taps like a phone); it also decides what InputFeed::Tap sends.
    bool touchSupported() const { return touchSupported_; }
    void SetTouchSupported(bool supported);
    // Whether the first finger also drives mouse button 0 and the mouse position (on by default).
    bool simulateMouseWithTouches() const { return simulateMouse_; }
    void SetSimulateMouseWithTouches(bool simulate);

    // This frame's state.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // [Limits: 0 <= index < touchCount()], in the order the fingers went down.
    const Touch& touch(int index) const { return touches_[static_cast<std::size_t>(index)].touch; }
    // [Limits: 0 <= button < kMouseButtonCount]
    bool mouseButton(int button) const;
    bool mouseButtonDown(int button) const;
    bool mouseButtonUp(int button) const;
    // Whether mouse button 0 and the position are this frame driven by a finger.
    bool mouseDrivenByTouch() const { return primaryFinger_ >= 0; }
    const Vector2& mousePosition() const { return mousePosition_; }
    // Sum of this frame's wheel amounts.
    float scrollDelta() const { return scroll_; }
    bool key(KeyCode code) const { return IsKey(code) && keys_[static_cast<int>(code)].held; }
    bool keyDown(KeyCode code) const { return IsKey(code) && keys_[static_cast<int>(code)].down; }
    bool keyUp(KeyCode code) const { return IsKey(code) && keys_[static_cast<int>(code)].up; }
    // Text typed this frame (UTF-8), "\b" and "\n" included as they came.
    const std::string& typedText() const { return typed_; }

    // Capture: from the next frame on, every applied event is recorded with its frame, and the
    // first frame notes the screen's size and whether it has touch.
    void StartCapture();
    bool isCapturing() const { return capturing_; }
    // What the running capture holds so far (its frames played so far included).
    const InputRecording& capture() const { return capture_; }
    // Ends the capture and hands the record over (an empty record when none was running).
    InputRecording StopCapture();

    // Replay: from the next frame on, each frame applies the recorded events of its frame instead
    // of the feed (live input is dropped meanwhile, with one warning); it ends by itself after the
    // recording's last frame. Start it at the point the capture started (for an exact replay: a
    // fresh engine with the same seed, before its first frame). Its first frame reports touch as
    // the recording says.
    void StartReplay(InputRecording recording);
    bool isReplaying() const { return replaying_; }
    void StopReplay();

    // Logs an error once per name or number (for the read face's bad arguments).
    void ReportOnce(const std::string& key, const std::string& message);

private:
    struct TouchRecord {
        Touch touch;
        Vector2 frameStartPosition{0.0f};
        double lastChangeTime = 0.0;
    };
    struct ButtonState {
        bool held = false;
        bool down = false;
        bool up = false;
        bool changed = false;  // an edge was applied this frame
    };
    enum class Outcome { Applied, Carried, Dropped };

    void RetireFinishedTouches();
    void BeginFrameState();
    void GatherEvents();
    Outcome Apply(const InputEvent& event);
    Outcome ApplyFingerDown(const InputEvent& event);
    Outcome ApplyFingerMove(const InputEvent& event);
    Outcome ApplyFingerEnd(const InputEvent& event, TouchPhase endPhase);
    static Outcome ApplyButton(ButtonState& state, bool press);
    void FinishTouchPhases();
    TouchRecord* FindTouch(int fingerId);
    static int ChannelOf(const InputEvent& event);
    void Record(const InputEvent& event);
    void NoteTheDevice();
    static bool ReplacesLastMove(InputFrameRecord& record, const InputEvent& event);

    InputFeed feed_;
    bool touchSupported_ = true;
    bool simulateMouse_ = true;
    double now_ = 0.0;

    std::vector<TouchRecord> touches_;
    int primaryFinger_ = -1;  // the finger that drives the mouse, -1 for none
    ButtonState fingerMouse_;
    std::array<ButtonState, kMouseButtonCount> mouse_{};
    Vector2 mousePosition_{0.0f};
    float scroll_ = 0.0f;
    std::array<ButtonState, kKeyCodeCount> keys_{};
    std::string typed_;

    double lastTapTime_ = -1e9;
    Vector2 lastTapPosition_{0.0f};
    int lastTapCount_ = 0;

    std::vector<InputEvent> work_;
    std::vector<InputEvent> carried_;
    std::vector<int> carriedChannels_;

    bool capturing_ = false;
    InputRecording capture_;

    bool replaying_ = false;
    bool warnedLiveDuringReplay_ = false;
    std::uint64_t replayFrame_ = 0;
    std::size_t replayCursor_ = 0;
    InputRecording replay_;

    std::vector<std::string> reported_;
};

}  // namespace engine
