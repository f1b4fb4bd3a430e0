// Applying queued input at the start of each frame, and capturing and replaying it.
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

// Turns queued input into one steady state per frame. OnFrameStart drops the touches that finished
// last frame, resets the per-frame flags, gathers events (held-back ones first, then live or
// recorded ones) and applies them in order. Each event ends up Applied, Carried or Dropped: a
// carried one waits for the next frame and makes later events of its channel wait too, and an
// applied one is recorded during a capture. Touch phases and deltas are settled last, once the
// final positions are known.
constexpr int kMouseChannel = -1;
// Key channels count down from here, so key code 5 gets -1005, well apart from the mouse's -1 and
// from kNoChannel. Finger ids are their own channel numbers.
constexpr int kKeyChannelBase = -1000;
constexpr int kNoChannel = -2;

bool IsFinished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

std::string FingerText(int fingerId) { return std::string("finger ") + std::to_string(fingerId); }

}  // namespace

// The reserved sizes only spare a usual frame from allocating; they are not limits.
InputSystem::InputSystem() {
    work_.reserve(64);
    carried_.reserve(64);
    carriedChannels_.reserve(16);
    touches_.reserve(10);
    typed_.reserve(64);
}

void InputSystem::SetTouchSupported(bool supported) {
    touchSupported_ = supported;
    // The feed keeps its own copy of the setting, so both have to change together.
    feed_.tapsAsTouch_ = supported;
}

void InputSystem::SetSimulateMouseWithTouches(bool simulate) {
    simulateMouse_ = simulate;
    if (!simulate) {
        // A finger that is down stops driving the mouse at once, without an up edge. Switching the
        // setting back on does not adopt that finger again; it takes a new press.
        primaryFinger_ = -1;
        fingerMouse_ = ButtonState{};
    }
}

bool InputSystem::mouseButton(int button) const {
    if (button < 0 || button >= kMouseButtonCount) return false;
    // A finger can only hold button 0. Its state is kept apart from the real button's, so
    // releasing one does not end the hold of the other.
    return mouse_[static_cast<std::size_t>(button)].held || (button == 0 && fingerMouse_.held);
}

bool InputSystem::mouseButtonDown(int button) const {
    if (button < 0 || button >= kMouseButtonCount) return false;
    return mouse_[static_cast<std::size_t>(button)].down || (button == 0 && fingerMouse_.down);
}

bool InputSystem::mouseButtonUp(int button) const {
    if (button < 0 || button >= kMouseButtonCount) return false;
    return mouse_[static_cast<std::size_t>(button)].up || (button == 0 && fingerMouse_.up);
}

// ---- the frame ---------------------------------------------------------------------------

void InputSystem::OnFrameStart() {
    // One time for the whole frame: tap spacing and touch delta times are all measured against it.
    now_ = Engine::Current().clock().unscaledTime();
    if (capturing_ && capture_.frameCount == 0) NoteTheDevice();
    if (replaying_ && replayFrame_ == 0) SetTouchSupported(replay_.touchSupported);
    // Must come before BeginFrameState, which sets the phase of each touch in the list to
    // Stationary: a lifted finger still listed would come back as a resting one.
    RetireFinishedTouches();
    BeginFrameState();
    GatherEvents();
    carriedChannels_.clear();
    for (InputEvent& event : work_) {
        const int channel = ChannelOf(event);
        // Once one event of a channel is held back, the later ones must wait behind it. Down, up,
        // down of one finger in a single batch: the first down applies, the up is carried and the
        // second down waits. Next frame the up applies and the down is carried again, and it
        // begins a new touch on the third frame.
        const bool channelWaits = channel != kNoChannel &&
                                  std::find(carriedChannels_.begin(), carriedChannels_.end(), channel) !=
                                      carriedChannels_.end();
        const Outcome outcome = channelWaits ? Outcome::Carried : Apply(event);
        if (outcome == Outcome::Carried) {
            if (!channelWaits) carriedChannels_.push_back(channel);
            carried_.push_back(std::move(event));
        } else if (outcome == Outcome::Applied && capturing_) {
            // Recorded under the frame on which it took effect, not the one on which it arrived,
            // so a replay needs no holding back of its own to land it there.
            Record(event);
        }
    }
    work_.clear();
    FinishTouchPhases();
    // Counted after the events, so Record sees the zero-based number of the running frame.
    if (capturing_) ++capture_.frameCount;
}

void InputSystem::RetireFinishedTouches() {
    std::erase_if(touches_, [this](const TouchRecord& record) {
        if (!IsFinished(record.touch.phase)) return false;
        // Cleared a frame after the lift, so mouseDrivenByTouch() still answers true on the frame
        // that shows the release.
        if (record.touch.fingerId == primaryFinger_) primaryFinger_ = -1;
        return true;
    });
}

void InputSystem::BeginFrameState() {
    for (TouchRecord& record : touches_) {
        record.touch.phase = TouchPhase::Stationary;
        // All moves of this frame are measured from here as one delta.
        record.frameStartPosition = record.touch.position;
    }
    auto startFrame = [](ButtonState& state) {
        // Clearing changed is what lets an edge held back last frame apply now.
        state.down = state.up = state.changed = false;
    };
    for (ButtonState& state : mouse_) startFrame(state);
    for (ButtonState& state : keys_) startFrame(state);
    startFrame(fingerMouse_);
    fingerMouse_.held = primaryFinger_ >= 0;
    scroll_ = 0.0f;
    typed_.clear();
}

void InputSystem::GatherEvents() {
    // Events held back last frame go first, then what came since.
    work_.swap(carried_);
    if (!replaying_) {
        feed_.TakeInto(work_);
        return;
    }
    if (feed_.pendingCount() > 0) {
        if (!warnedLiveDuringReplay_)
            Log::Warning("Input: live input is ignored while recorded input is replayed.");
        warnedLiveDuringReplay_ = true;
        // Live events are thrown away, not kept, or they would all arrive at once when the replay
        // ends.
        feed_.queue_.clear();
    }
    const std::uint64_t frame = replayFrame_++;
    // The recorded frames ascend and leave out those without input, so comparing with the entry at
    // the cursor is enough; the cursor rests there until that frame comes.
    if (replayCursor_ < replay_.frames.size() && replay_.frames[replayCursor_].frame == frame) {
        for (const InputEvent& event : replay_.frames[replayCursor_].events) work_.push_back(event);
        ++replayCursor_;
    }
    // This frame's events are already copied into work_, so the recording can be let go before
    // they are applied. With a frameCount of 3, frames 0, 1 and 2 are played and the third call
    // ends the replay.
    if (replayFrame_ >= replay_.frameCount) StopReplay();
}

// Events that must keep their order share a channel. The whole mouse is one channel, so a move
// that follows a held-back release waits with it and cannot shift the pointer before the click is
// finished. Scroll and text have none, since they only add up within a frame.
int InputSystem::ChannelOf(const InputEvent& event) {
    switch (event.type) {
        case InputEventType::FingerDown:
        case InputEventType::FingerMove:
        case InputEventType::FingerUp:
        case InputEventType::FingerCancel:
            return event.id;
        case InputEventType::MouseMove:
        case InputEventType::MouseDown:
        case InputEventType::MouseUp:
            return kMouseChannel;
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            return kKeyChannelBase - event.id;
        default:
            return kNoChannel;
    }
}

InputSystem::Outcome InputSystem::Apply(const InputEvent& event) {
    switch (event.type) {
        case InputEventType::FingerDown:
            return ApplyFingerDown(event);
        case InputEventType::FingerMove:
            return ApplyFingerMove(event);
        case InputEventType::FingerUp:
            return ApplyFingerEnd(event, TouchPhase::Ended);
        case InputEventType::FingerCancel:
            return ApplyFingerEnd(event, TouchPhase::Canceled);
        case InputEventType::MouseMove:
            mousePosition_ = event.position;
            return Outcome::Applied;
        case InputEventType::MouseDown:
        case InputEventType::MouseUp: {
            const Outcome outcome = ApplyButton(mouse_[static_cast<std::size_t>(event.id)],
                                                event.type == InputEventType::MouseDown);
            // A click brings its own position, but only when it takes effect: a held-back one
            // moves the pointer next frame, together with its edge.
            if (outcome == Outcome::Applied) mousePosition_ = event.position;
            return outcome;
        }
        case InputEventType::Scroll:
            scroll_ += event.value;
            return Outcome::Applied;
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            return ApplyButton(keys_[static_cast<std::size_t>(event.id)], event.type == InputEventType::KeyDown);
        case InputEventType::Text:
            typed_ += event.text;
            return Outcome::Applied;
    }
    return Outcome::Dropped;
}

// Allows one edge per button or key and frame. When press and release arrive together, the press
// sets held, down and changed; the release then finds changed set, is carried, and sets up on the
// next frame.
InputSystem::Outcome InputSystem::ApplyButton(ButtonState& state, bool press) {
    if (state.changed) return Outcome::Carried;
    if (state.held == press) return Outcome::Dropped;  // pressed twice, or released while up
    state.held = press;
    (press ? state.down : state.up) = true;
    state.changed = true;
    return Outcome::Applied;
}

InputSystem::Outcome InputSystem::ApplyFingerDown(const InputEvent& event) {
    if (TouchRecord* existing = FindTouch(event.id)) {
        if (IsFinished(existing->touch.phase)) return Outcome::Carried;  // lifted this frame
        Log::Warning("Input: " + FingerText(event.id) + " pressed again while down; taken as a move.");
        return ApplyFingerMove(event);
    }
    const float tapRadius = kMultiTapInches * Screen::dpi();
    // At 160 dots per inch the radius is 40 pixels. A press 0.2 seconds after the last lift and 30
    // pixels from it raises a count of 1 to 2; after 0.4 seconds the count starts again at 1.
    const bool followsTap = now_ - lastTapTime_ <= kMultiTapSeconds &&
                            glm::distance(event.position, lastTapPosition_) <= tapRadius;
    TouchRecord record;
    record.touch.fingerId = event.id;
    record.touch.position = event.position;
    record.touch.tapCount = followsTap ? lastTapCount_ + 1 : 1;
    record.touch.phase = TouchPhase::Began;
    record.frameStartPosition = event.position;
    record.lastChangeTime = now_;
    touches_.push_back(record);
    // A primary finger lifted on this frame is still set, so a second finger pressed now does not
    // take the mouse over. Fingers already down are not promoted later either.
    if (simulateMouse_ && primaryFinger_ < 0) {
        primaryFinger_ = event.id;
        fingerMouse_.held = fingerMouse_.down = true;
        mousePosition_ = event.position;
    }
    return Outcome::Applied;
}

InputSystem::Outcome InputSystem::ApplyFingerMove(const InputEvent& event) {
    TouchRecord* record = FindTouch(event.id);
    if (!record || IsFinished(record->touch.phase)) {
        Log::Warning("Input: " + FingerText(event.id) + " moved but is not down; ignored.");
        return Outcome::Dropped;
    }
    // The phase is left to FinishTouchPhases, which compares the final position with the frame's
    // start: a finger that moves away and back within a frame counts as resting.
    record->touch.position = event.position;
    if (event.id == primaryFinger_) mousePosition_ = event.position;
    return Outcome::Applied;
}

InputSystem::Outcome InputSystem::ApplyFingerEnd(const InputEvent& event, TouchPhase endPhase) {
    TouchRecord* record = FindTouch(event.id);
    if (!record || IsFinished(record->touch.phase)) {
        Log::Warning("Input: " + FingerText(event.id) + " lifted but is not down; ignored.");
        return Outcome::Dropped;
    }
    if (record->touch.phase == TouchPhase::Began) return Outcome::Carried;  // pressed this frame
    record->touch.phase = endPhase;
    // A canceled touch keeps its last known position and leaves the tap memory alone, so it cannot
    // be the first half of a double tap.
    if (endPhase == TouchPhase::Ended) {
        record->touch.position = event.position;
        lastTapTime_ = now_;
        lastTapPosition_ = event.position;
        lastTapCount_ = record->touch.tapCount;
    }
    // Runs for a cancel as well, so the simulated button does not stay held by a finger that is
    // gone.
    if (event.id == primaryFinger_) {
        fingerMouse_.held = false;
        fingerMouse_.up = true;
        mousePosition_ = record->touch.position;
    }
    return Outcome::Applied;
}

void InputSystem::FinishTouchPhases() {
    for (TouchRecord& record : touches_) {
        Touch& touch = record.touch;
        // A new touch reports no movement even if it moved after its press within this frame; only
        // its position shows that.
        if (touch.phase == TouchPhase::Began) {
            touch.deltaPosition = Vector2(0.0f);
            touch.deltaTime = 0.0f;
            continue;
        }
        touch.deltaPosition = touch.position - record.frameStartPosition;
        const bool moved = touch.deltaPosition != Vector2(0.0f);
        if (touch.phase == TouchPhase::Stationary && moved) touch.phase = TouchPhase::Moved;
        // The time since the touch last changed, not since the last frame: a finger that moved at
        // 1.0 s, rested, and moves again at 1.5 s reports 0.5.
        touch.deltaTime = static_cast<float>(now_ - record.lastChangeTime);
        if (moved || IsFinished(touch.phase)) record.lastChangeTime = now_;
    }
}

// Finds finished touches too until they are retired, so callers check the phase. The pointer is
// good only until touches_ gains or loses an entry.
InputSystem::TouchRecord* InputSystem::FindTouch(int fingerId) {
    for (TouchRecord& record : touches_) {
        if (record.touch.fingerId == fingerId) return &record;
    }
    return nullptr;
}

// ---- capture and replay ------------------------------------------------------------------

void InputSystem::StartCapture() {
    capture_ = InputRecording{};
    capture_.screenWidth = Screen::width();
    capture_.screenHeight = Screen::height();
    capturing_ = true;
}

InputRecording InputSystem::StopCapture() {
    capturing_ = false;
    return std::exchange(capture_, InputRecording{});
}

// The device as the first captured frame sees it: by then the backend has set the screen's size
// and whether it has touch.
void InputSystem::NoteTheDevice() {
    capture_.screenWidth = Screen::width();
    capture_.screenHeight = Screen::height();
    capture_.touchSupported = touchSupported_;
}

// Two moves of the same pointer in a row leave only the second one's position behind, so the
// capture keeps the last: a mouse moved all session long stays small on disk.
bool InputSystem::ReplacesLastMove(InputFrameRecord& record, const InputEvent& event) {
    if (record.events.empty()) return false;
    InputEvent& last = record.events.back();
    const bool move = event.type == InputEventType::MouseMove || event.type == InputEventType::FingerMove;
    // Only a move directly before this one is replaced. With a press or another finger's move in
    // between both stay, because the order of positions and edges matters there.
    if (!move || last.type != event.type || last.id != event.id) return false;
    last.position = event.position;
    return true;
}

void InputSystem::Record(const InputEvent& event) {
    const std::uint64_t frame = capture_.frameCount;
    // A frame gets its entry with its first applied event, which keeps the list ascending and
    // without empty entries.
    if (capture_.frames.empty() || capture_.frames.back().frame != frame)
        capture_.frames.push_back(InputFrameRecord{frame, {}});
    if (!ReplacesLastMove(capture_.frames.back(), event)) capture_.frames.back().events.push_back(event);
}

void InputSystem::StartReplay(InputRecording recording) {
    if (recording.screenWidth != Screen::width() || recording.screenHeight != Screen::height()) {
        Log::Warning("Input: recorded input was captured on a " + std::to_string(recording.screenWidth) + "x" +
                     std::to_string(recording.screenHeight) + " screen and is replayed on " +
                     std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) +
                     "; taps may land elsewhere.");
    }
    replay_ = std::move(recording);
    replayFrame_ = 0;
    replayCursor_ = 0;
    warnedLiveDuringReplay_ = false;
    // A recording without frames does not start at all: GatherEvents looks for the end only after
    // playing a frame, so a frame of live input would be lost.
    replaying_ = replay_.frameCount > 0;
}

void InputSystem::StopReplay() {
    replaying_ = false;
    replay_ = InputRecording{};
    replayCursor_ = 0;
}

void InputSystem::ReportOnce(const std::string& key, const std::string& message) {
    // Compares the key alone, so a later message under the same key stays silent even when its
    // text differs.
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
    reported_.push_back(key);
    Log::Error(message);
}

}  // namespace engine
