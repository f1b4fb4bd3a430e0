// Opening the window and its OpenGL context.
#include "backend/sdl_gl/SdlWindow.h"

#include <GL/glew.h>
#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace backend {
namespace {

SDL_Window* AsWindow(void* window) { return static_cast<SDL_Window*>(window); }

void AskForCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Without a display SDL falls back to drivers that draw where nobody sees; only a driver the user
// names in $SDL_VIDEODRIVER may be one of those.
bool ShowsNothing(const char* driver) {
    if (std::getenv("SDL_VIDEODRIVER") != nullptr) return false;
    const std::string_view name = driver != nullptr ? driver : "";
    return name == "offscreen" || name == "dummy";
}

}  // namespace

SdlWindow::~SdlWindow() { Close(); }

bool SdlWindow::Open(const WindowOptions& options) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail(SDL_GetError());
    videoStarted_ = true;
    if (ShowsNothing(SDL_GetCurrentVideoDriver()))
        return Fail(std::string("no display was found; SDL has only its '") + SDL_GetCurrentVideoDriver() +
                    "' driver, which shows nothing");
    AskForCoreContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int width = options.width;
    int height = options.height;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Without a window manager nobody grows the window to the screen, though SDL reports it
        // grown: it opens at the screen's size from the start.
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
            width = desktop.w;
            height = desktop.h;
        }
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               flags);
    if (window_ == nullptr) return Fail(SDL_GetError());
    context_ = SDL_GL_CreateContext(AsWindow(window_));
    if (context_ == nullptr) return Fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    // The frame loop paces itself; waiting for the display as well would halve the rate on a slow one.
    SDL_GL_SetSwapInterval(0);
    glewExperimental = GL_TRUE;
    const GLenum glew = glewInit();
    // GLEW asks for the extension list the old way, which a core context refuses: clear that error.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY)
        return Fail(std::string("GLEW: ") + reinterpret_cast<const char*>(glewGetErrorString(glew)));
    return true;
}

bool SdlWindow::Fail(const std::string& why) {
    problem_ = why.empty() ? "no reason given" : why;
    Close();
    return false;
}

void SdlWindow::Close() {
    if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_ != nullptr) SDL_DestroyWindow(AsWindow(window_));
    window_ = nullptr;
    if (videoStarted_) SDL_Quit();  // all of SDL, so the display connection is closed too
    videoStarted_ = false;
}

int SdlWindow::drawableWidth() const {
    int width = 0;
    if (window_ != nullptr) SDL_GL_GetDrawableSize(AsWindow(window_), &width, nullptr);
    return width;
}

int SdlWindow::drawableHeight() const {
    int height = 0;
    if (window_ != nullptr) SDL_GL_GetDrawableSize(AsWindow(window_), nullptr, &height);
    return height;
}

int SdlWindow::windowWidth() const {
    int width = 0;
    if (window_ != nullptr) SDL_GetWindowSize(AsWindow(window_), &width, nullptr);
    return width;
}

int SdlWindow::windowHeight() const {
    int height = 0;
    if (window_ != nullptr) SDL_GetWindowSize(AsWindow(window_), nullptr, &height);
    return height;
}

void SdlWindow::Present() {
    if (window_ != nullptr) SDL_GL_SwapWindow(AsWindow(window_));
}

}  // namespace backend
