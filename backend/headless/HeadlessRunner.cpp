// The headless frame loop.
#include "backend/headless/HeadlessRunner.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"

namespace backend {

HeadlessResult RunHeadless(engine::Engine& engine, const HeadlessLimits& limits) {
    HeadlessResult result;
    // Game time is measured from here, so time already on the clock does not use up the limit.
    const double start = engine.clock().frameTime();
    // Asked before each frame, so a limit of 0 frames runs none; with no limit set, only quitting
    // ends the loop.
    auto done = [&] {
        if (engine::Application::isQuitting()) return true;
        if (limits.finished && limits.finished()) return true;
        if (limits.frames && result.frames >= *limits.frames) return true;
        // Summed frame times can round to just under the limit; without the small margin, one
        // frame too many would run.
        if (limits.seconds && engine.clock().frameTime() - start >= *limits.seconds - 1e-9) return true;
        return false;
    };
    while (!done()) {
        engine.Frame(kHeadlessFrameSeconds);
        ++result.frames;
    }
    result.seconds = engine.clock().frameTime() - start;
    return result;
}

}  // namespace backend
