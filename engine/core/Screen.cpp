// Screen size.
#include "engine/core/Screen.h"

namespace engine {
namespace {
// Holds the screen size and density in one state object, created with its defaults on first use.
struct ScreenState {
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
};
ScreenState& State() {
    static ScreenState state;
    return state;
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }

void Screen::SetSize(int width, int height) {
    // Both sides must be positive or neither changes: 800 by 0 keeps the old size.
    if (width > 0 && height > 0) {
        State().width = width;
        State().height = height;
    }
}

void Screen::SetDpi(float dpi) {
    if (dpi > 0.0f) State().dpi = dpi;
}

void Screen::Reset() { State() = ScreenState{}; }

}  // namespace engine
