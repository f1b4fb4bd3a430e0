// The game's window: an SDL2 window with an OpenGL 3.3 core context, made current on the calling
// thread. SDL and OpenGL stay behind this header.
#pragma once

#include <string>

namespace backend {

struct WindowOptions {
    int width = 1280;  // window size in screen points [Limits: >= 1]
    int height = 720;
    bool fullscreen = false;  // the desktop's own size, without a border
    std::string title = "Core Defense";
};

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window and its context. False when there is no display or the context cannot be
    // made; problem() then says why in SDL's or GLEW's words.
    bool Open(const WindowOptions& options);
    void Close();
    bool isOpen() const { return window_ != nullptr; }
    const std::string& problem() const { return problem_; }

    // The size of the drawing area in pixels (larger than the window's points on a dense screen).
    int drawableWidth() const;
    int drawableHeight() const;
    // The size of the window in screen points, as SDL's mouse positions count them.
    int windowWidth() const;
    int windowHeight() const;

    // Shows the frame drawn into the back buffer.
    void Present();

private:
    bool Fail(const std::string& why);

    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    bool videoStarted_ = false;
    std::string problem_;
};

}  // namespace backend
