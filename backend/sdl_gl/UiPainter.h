// Draws the interface over the scene: every enabled canvas of the loaded scenes with its images,
// texts, buttons, toggles, sliders and text entries, scaled from the canvas's reference size to
// the window.
#pragma once

#include <memory>

#include "backend/sdl_gl/DrawStats.h"

namespace backend {

class UiPainter {
public:
    UiPainter();
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // Makes the font atlas and the drawing objects; needs the window's OpenGL context to be
    // current. False (with an error in the log) when they cannot be made.
    bool Initialise();
    // Draws the running engine's interface over the current framebuffer of width x height pixels
    // [Limits: > 0], adding its draw calls to stats.
    void Draw(int width, int height, DrawStats& stats);
    // Pictures sent to the graphics card so far: each once, and again when its pixels change.
    int pictureUploads() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace backend
