// The desktop's link handler, through SDL.
#include "backend/sdl_gl/SystemLinks.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace backend {

bool OpenWithSystem(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) {
        engine::Log::Info("Opened link: " + url);
        return true;
    }
    engine::Log::Warning("Cannot open the link " + url + ": " + SDL_GetError());
    return false;
}

}  // namespace backend
