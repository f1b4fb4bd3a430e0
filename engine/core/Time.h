// Game time: the scaled frame clock, the fixed physics step and the time scale. The engine
// advances it; game code reads it through Time and never reads the wall clock.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class GameClock {
public:
    // Decides how long a frame counts, given how long it took: a recording keeps what it chose,
    // and a replay gives back the recorded times, so the replayed clock ticks as the recorded
    // one did whatever the machine does. None: a frame counts as long as it took.
    using FrameTimeChooser = std::function<float(float measuredSeconds)>;
    void SetFrameTimeChooser(FrameTimeChooser chooser) { chooser_ = std::move(chooser); }

    // Starts a frame that took `unscaledDeltaSeconds`; returns the scaled delta of the frame.
    float BeginFrame(float unscaledDeltaSeconds);
    // Whether another fixed step is owed by the scaled clock; if so, advances the fixed clock.
    bool NextFixedStep();
    void SetInFixedStep(bool inStep) { inFixedStep_ = inStep; }

    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return inFixedStep_ ? fixedTime() : time_; }
    double frameTime() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double fixedTime() const { return fixedBase_ + static_cast<double>(fixedSteps_) * fixedDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float seconds);
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);
    // Longest frame the clock accepts; a slower frame is counted as this long, so a stall
    // cannot make the physics steps spiral.
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds > 0.0f ? seconds : maximumDeltaTime_; }
    std::uint64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedBase_ = 0.0;
    std::uint64_t fixedSteps_ = 0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1.0f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    std::uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
    FrameTimeChooser chooser_;
};

// Read access for game code; inside a fixed step, deltaTime and time are the fixed step's.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    // Negative scales are refused with a warning.
    static void SetTimeScale(float scale);
    static std::uint64_t frameCount();
    // Unscaled seconds since start-up, as the engine counted them (not the wall clock).
    static float realtimeSinceStartup();
};

}  // namespace engine
