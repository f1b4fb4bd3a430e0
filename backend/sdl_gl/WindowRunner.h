// Runs the engine in the window: each frame pumps the window's events into the input feed, runs
// the engine's frame with the real time it took, draws the scene and the interface, shows the
// frame and sleeps what is left of the application's target frame time (no sleep when the target
// is not positive). It ends when the window is closed (the way the game's own quit ends it), the
// application quits, or a frame or game-time limit is reached.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace backend {

class SdlWindow;

struct WindowLimits {
    std::optional<std::int64_t> frames;  // stop after this many frames
    std::optional<double> seconds;       // stop once this much game (scaled) time has passed
    std::optional<std::string> screenshotPath;  // write the last frame here as a PNG
    std::function<void()> afterFrame;    // called after each engine frame, before drawing
};

struct WindowResult {
    std::int64_t frames = 0;
    double seconds = 0.0;  // game time run
    bool drawingReady = true;  // false when the renderers could not start on this context
    std::int64_t drawCalls = 0;  // all frames together
    int lastDrawCalls = 0;
    double simulationMilliseconds = 0.0;  // all frames together: the engine's frames
    double drawingMilliseconds = 0.0;     // all frames together: drawing and showing them
    std::string screenshotProblem;  // why the screenshot was not written; empty otherwise
};

// The longest frame time the engine is given: after a stall the game slows down for a frame
// instead of running many physics steps to catch up.
inline constexpr float kLongestFrameSeconds = 0.1f;

WindowResult RunWindow(engine::Engine& engine, SdlWindow& window, const WindowLimits& limits);

}  // namespace backend
