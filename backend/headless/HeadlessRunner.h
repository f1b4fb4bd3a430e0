// Runs the engine without a window or sound: every frame advances a fixed 1/30 s, as fast as
// the machine allows, until a frame or game-time limit is reached, the session is over, or the
// application quits.
#pragma once

#include <cstdint>
#include <optional>

namespace engine {
class Engine;
}

namespace backend {

struct HeadlessLimits {
    std::optional<std::int64_t> frames;  // stop after this many frames
    std::optional<double> seconds;       // stop once this much game (scaled) time has passed
    bool (*finished)() = nullptr;        // stop once this says the session is over
};

struct HeadlessResult {
    std::int64_t frames = 0;
    double seconds = 0.0;  // game time run
};

inline constexpr float kHeadlessFrameSeconds = 1.0f / 30.0f;

HeadlessResult RunHeadless(engine::Engine& engine, const HeadlessLimits& limits);

}  // namespace backend
