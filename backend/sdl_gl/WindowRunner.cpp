// The windowed frame loop.
#include "backend/sdl_gl/WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "backend/sdl_gl/AudioOut.h"
#include "backend/sdl_gl/DrawStats.h"
#include "backend/sdl_gl/SceneRenderer.h"
#include "backend/sdl_gl/Screenshot.h"
#include "backend/sdl_gl/SdlInput.h"
#include "backend/sdl_gl/SdlWindow.h"
#include "backend/sdl_gl/UiPainter.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/EventSystem.h"

namespace backend {
namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The frame time the application aims for, or none when it runs unlimited.
std::optional<Clock::duration> TargetFrameTime() {
    // The rate is asked for anew on each call, so a change made by the game takes effect from the
    // next wait.
    const int rate = engine::Application::targetFrameRate();
    if (rate <= 0) return std::nullopt;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

// The screen, and where the input's window points land, follow the window's size.
void FollowWindowSize(SdlWindow& window, SdlInput& input) {
    const int width = window.drawableWidth();
    const int height = window.drawableHeight();
    // A window without a drawing area, as when minimised, leaves the screen at its last usable
    // size, so layout never sees a zero size.
    if (width > 0 && height > 0) engine::Screen::SetSize(width, height);
    input.SetWindowSize(window.windowWidth(), window.windowHeight(), width, height);
}

// Every waiting window event; closing the window asks the application to quit.
void PumpEvents(SdlInput& input) {
    engine::InputFeed& feed = engine::InputFeed::Current();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Quitting is only requested here; the frame under way still runs and is drawn, and Done()
        // ends the loop after it.
        if (event.type == SDL_QUIT) engine::Application::Quit();
        else input.Handle(event, feed);
    }
}

// Holds the state of one run. The engine, window and limits are references, so they must outlive
// it.
class FrameLoop {
public:
    FrameLoop(engine::Engine& engine, SdlWindow& window, const WindowLimits& limits)
        : engine_(engine), window_(window), limits_(limits), start_(engine.clock().frameTime()) {
        FollowWindowSize(window_, input_);
        // Without a touch screen the game reads the mouse: the camera drags with the left button
        // and zooms with the wheel, and the built-in player's taps become clicks.
        engine::Input::SetTouchSupported(SDL_GetNumTouchDevices() > 0);
    }

    WindowResult Run() {
        // The interface is not started when the scene renderer fails. Returning here comes before
        // the audio is opened, so there is nothing to close.
        if (!scene_.Initialise() || !ui_.Initialise()) {
            result_.drawingReady = false;
            return result_;
        }
        audio_.Open();  // without a device the game goes on silent
        // Set one target frame back, so the first frame gets a normal step (about 0.0167 s at a
        // rate of 60) instead of nearly zero. Without a target it does start near zero.
        Clock::time_point previous = Clock::now() - TargetFrameTime().value_or(Clock::duration::zero());
        // A limit already reached runs no frame, as it does headless.
        for (bool last = Done(); !last;) {
            const Clock::time_point frameStart = Clock::now();
            // Measured from start to start, so the time includes the previous frame's drawing and
            // sleep.
            last = RunOneFrame(std::chrono::duration<float>(frameStart - previous).count());
            previous = frameStart;
            // Waiting for a point in time counts the work already done: with a target of 16.7 ms
            // and 6 ms of work, about 10.7 ms are slept. A frame that overran goes on at once, and
            // the last one doesn't wait.
            if (const auto target = TargetFrameTime(); target && !last) std::this_thread::sleep_until(frameStart + *target);
        }
        audio_.Close();
        if (result_.frames == 0 && limits_.screenshotPath) result_.screenshotProblem = "no frame was drawn";
        result_.seconds = engine_.clock().frameTime() - start_;
        return result_;
    }

private:
    bool Done() const {
        if (engine::Application::isQuitting()) return true;
        if (limits_.frames && result_.frames >= *limits_.frames) return true;
        // Game time is a sum of rounded steps and can end a hair short of the limit: ten steps of
        // 0.1 add up to 0.9999999999999999 in doubles. The margin keeps that from costing an extra
        // frame.
        if (limits_.seconds && engine_.clock().frameTime() - start_ >= *limits_.seconds - 1e-9) return true;
        return false;
    }

    // Returns whether this was the last frame.
    bool RunOneFrame(float elapsedSeconds) {
        // Events come first so that the engine's frame below already sees this frame's input, and
        // the window size is read after them to catch a resize.
        PumpEvents(input_);
        FollowWindowSize(window_, input_);
        const Clock::time_point simulationStart = Clock::now();
        // Time above the limit is dropped, not carried over: a stall of 0.5 s enters as 0.1 s, and
        // the next frame is measured from this one's start.
        engine_.Frame(std::clamp(elapsedSeconds, 0.0f, kLongestFrameSeconds));
        result_.simulationMilliseconds += MillisecondsSince(simulationStart);
        ++result_.frames;
        audio_.AfterFrame();
        if (limits_.afterFrame) limits_.afterFrame();
        const auto* events = engine_.FindService<engine::EventSystem>();
        input_.FollowTextFocus(events != nullptr && events->focusedField() != nullptr);
        // Asked after the engine's frame and the callback, so a quit from either ends the run now,
        // and before drawing, because Draw() must know whether to take the screenshot.
        const bool last = Done();
        Draw(last);
        return last;
    }

    void Draw(bool last) {
        const Clock::time_point drawStart = Clock::now();
        const int width = window_.drawableWidth();
        const int height = window_.drawableHeight();
        DrawStats stats;
        if (width > 0 && height > 0) {
            scene_.Draw(width, height, stats);
            ui_.Draw(width, height, stats);
            // Must come before Present(): once the buffers are swapped, the back buffer's contents
            // are no longer defined.
            if (last && limits_.screenshotPath) WriteScreenshot(width, height);
        } else if (last && limits_.screenshotPath) {
            result_.screenshotProblem = "the window had no drawing area (minimised)";
        }
        window_.Present();
        // Replaces what the painters added with the whole time since drawStart, including the
        // screenshot and any wait inside Present().
        stats.drawMilliseconds = MillisecondsSince(drawStart);
        result_.drawingMilliseconds += stats.drawMilliseconds;
        result_.drawCalls += stats.drawCalls;
        result_.lastDrawCalls = stats.drawCalls;
    }

    void WriteScreenshot(int width, int height) {
        // The path is read without a check, so call this only when one is set, as Draw() does.
        WritePng(ReadBackBuffer(width, height), *limits_.screenshotPath, result_.screenshotProblem);
    }

    engine::Engine& engine_;
    SdlWindow& window_;
    const WindowLimits& limits_;
    const double start_;
    SdlInput input_;
    SceneRenderer scene_;
    UiPainter ui_;
    AudioOut audio_;
    WindowResult result_;
};

}  // namespace

WindowResult RunWindow(engine::Engine& engine, SdlWindow& window, const WindowLimits& limits) {
    // The temporary loop is destroyed at the end of this statement, so its OpenGL objects are
    // released while the caller's window still exists.
    return FrameLoop(engine, window, limits).Run();
}

}  // namespace backend
