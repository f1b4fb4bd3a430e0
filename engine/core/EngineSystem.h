// Hooks by which the engine's own services (input, physics, navigation, audio, drawing) take
// part in the frame, and the receiver by which a frame dispatcher takes the frame calls.
#pragma once

namespace engine {

// Frame order: OnFrameStart (input) -> fixed steps, each: fixed-step calls then OnFixedStep
// (contacts, triggers) -> per-frame calls -> routines -> OnAfterUpdate (navigation agents move by
// the frame's scaled time) -> late-frame calls -> deferred destroys and scene changes ->
// OnFrameEnd (draw, sound).
// Systems run in ascending order(): input first, then physics, navigation, ..., drawing last.
class EngineSystem {
public:
    static constexpr int kInputOrder = 0;
    static constexpr int kUiOrder = 50;
    static constexpr int kPhysicsOrder = 100;
    static constexpr int kNavigationOrder = 200;
    static constexpr int kAnimationOrder = 300;
    static constexpr int kAudioOrder = 900;
    static constexpr int kRenderOrder = 1000;

    virtual ~EngineSystem() = default;
    virtual int order() const { return 500; }
    virtual void OnFrameStart() {}
    virtual void OnFixedStep() {}
    // Once a frame, after the per-frame calls and routines have set destinations and speeds, so
    // the late-frame calls (a camera that follows) see where things moved to.
    virtual void OnAfterUpdate() {}
    virtual void OnFrameEnd() {}
};

// Takes the engine's three frame calls; registered with Engine::AddFrameReceiver.
class FrameCallReceiver {
public:
    virtual ~FrameCallReceiver() = default;
    virtual void OnEngineFixedUpdate() {}
    virtual void OnEngineUpdate() {}
    virtual void OnEngineLateUpdate() {}
};

}  // namespace engine
