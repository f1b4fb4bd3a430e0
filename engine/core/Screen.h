// The surface the game draws on, in pixels, origin at the bottom left. Headless it is a virtual
// 1280 x 720 surface (the --screen flag may change it), so projections, layout and taps behave
// the same with and without a window; the window backend sets it to the window's size.
#pragma once

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    // Dots per inch of the device (96 on a desktop, more on a phone).
    static float dpi();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void Reset();  // 1280 x 720 at 96 dpi
};

}  // namespace engine
