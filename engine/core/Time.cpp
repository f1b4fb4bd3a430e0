// The game clock and its read access.
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// Advances game time once per frame and hands it out in fixed steps. BeginFrame adds the capped,
// scaled delta to time_; NextFixedStep then returns true once for each step that fits below time_,
// so a caller loops on it until it returns false. The Time functions forward to the current
// engine's clock and hold no state.
float GameClock::BeginFrame(float unscaledDeltaSeconds) {
    if (chooser_) unscaledDeltaSeconds = chooser_(unscaledDeltaSeconds);
    if (!(unscaledDeltaSeconds >= 0.0f)) unscaledDeltaSeconds = 0.0f;  // also catches NaN
    unscaledDeltaTime_ = unscaledDeltaSeconds;
    unscaledTime_ += unscaledDeltaSeconds;
    // The cap comes before the scale: a 2 s frame with the default cap at scale 0.5 adds about
    // 0.167 s to time_, while unscaledTime_ takes the full 2 s.
    deltaTime_ = std::min(unscaledDeltaSeconds, maximumDeltaTime_) * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
    return deltaTime_;
}

bool GameClock::NextFixedStep() {
    if (timeScale_ <= 0.0f) return false;
    // A tiny tolerance keeps steps that land exactly on the frame time from slipping a frame.
    const double next = fixedBase_ + static_cast<double>(fixedSteps_ + 1) * fixedDeltaTime_;
    if (next > time_ + 1e-9) return false;
    ++fixedSteps_;
    return true;
}

void GameClock::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) return;
    // Must run before the two lines below, so that fixedTime() doesn't jump: ten steps of 0.02
    // leave a base of 0.2, and with a new step of 0.05 the next one falls at 0.25.
    fixedBase_ = fixedTime();
    fixedSteps_ = 0;
    fixedDeltaTime_ = seconds;
}

void GameClock::SetTimeScale(float scale) {
    // Written as a negation so that NaN is refused as well.
    if (!(scale >= 0.0f)) {
        Log::Warning("Time scale must be zero or positive; " + std::to_string(scale) + " was ignored.");
        return;
    }
    timeScale_ = scale;
}

float Time::deltaTime() { return Engine::Current().clock().deltaTime(); }
float Time::unscaledDeltaTime() { return Engine::Current().clock().unscaledDeltaTime(); }
float Time::time() { return static_cast<float>(Engine::Current().clock().time()); }
double Time::timeAsDouble() { return Engine::Current().clock().time(); }
float Time::unscaledTime() { return static_cast<float>(Engine::Current().clock().unscaledTime()); }
float Time::fixedDeltaTime() { return Engine::Current().clock().fixedDeltaTime(); }
void Time::SetFixedDeltaTime(float seconds) { Engine::Current().clock().SetFixedDeltaTime(seconds); }
float Time::timeScale() { return Engine::Current().clock().timeScale(); }
void Time::SetTimeScale(float scale) { Engine::Current().clock().SetTimeScale(scale); }
std::uint64_t Time::frameCount() { return Engine::Current().clock().frameCount(); }
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::Current().clock().unscaledTime()); }

}  // namespace engine
