// Hooks by which the engine's own services (input, physics, navigation, audio, drawing) take
// part in the frame, and the receiver by which a frame dispatcher takes the frame calls.
#pragma once

namespace engine {

// Frame order: OnFrameStart (input) -> fixed steps, each: fixed-step calls then OnFixedStep
// (contacts, triggers, agents) -> per-frame calls -> routines -> late-frame calls -> deferred
// destroys and scene changes -> OnFrameEnd (draw, sound).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnFrameStart() {}
    virtual void OnFixedStep() {}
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
