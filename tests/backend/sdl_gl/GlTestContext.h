// A hidden window with an OpenGL 3.3 core context, for tests that draw. Tests run under a virtual
// X display (tools/test.sh starts one); without a display the test is skipped and says why.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace gltest {

class GlContext {
public:
    // Opens a hidden width x height window and makes its context current; check ok() after.
    GlContext(int width, int height);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool ok() const { return ok_; }
    // Why there is no context, when ok() is false.
    const std::string& problem() const { return problem_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The colour of one pixel of the back buffer, 0 to 255 each, origin bottom left.
    struct Rgba {
        int r = 0, g = 0, b = 0, a = 0;
    };
    Rgba ReadPixel(int x, int y) const;

private:
    void* window_ = nullptr;
    void* context_ = nullptr;
    bool ok_ = false;
    std::string problem_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace gltest

// Skips the test when no context could be made (no display), naming the reason.
#define GLTEST_REQUIRE_CONTEXT(context)                                         \
    do {                                                                        \
        if (!(context).ok()) GTEST_SKIP() << "no OpenGL context: " << (context).problem(); \
    } while (false)
