// The back buffer read back as a picture.
#include "backend/sdl_gl/Screenshot.h"

#include <GL/glew.h>
#include <array>
#include <gtest/gtest.h>

#include "tests/backend/sdl_gl/GlTestContext.h"

namespace {

// Pixels lie row after row, four bytes each and no padding: (3, 2) in an image 8 wide starts at
// byte (2 * 8 + 3) * 4 = 76. Channels widen to int, so a failure prints numbers, not characters.
std::array<int, 4> PixelAt(const engine::PngCodec::Image& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

// Red above, a blue bottom row, drawn with a see-through clear: the picture starts with the top.
TEST(ScreenshotTest, TopRowFirstAndOpaque) {
    gltest::GlContext gl(8, 4);
    GLTEST_REQUIRE_CONTEXT(gl);
    glClearColor(1.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // OpenGL counts rows from the bottom, so this box confines the second clear to the bottom row,
    // which the picture holds as row 3.
    glScissor(0, 0, 8, 1);
    glClearColor(0.0f, 0.0f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const engine::PngCodec::Image image = backend::ReadBackBuffer(8, 4);
    ASSERT_EQ(image.width, 8);
    ASSERT_EQ(image.height, 4);
    // Both clears wrote alpha 0, so the 255 expected here has to come from ReadBackBuffer.
    EXPECT_EQ(PixelAt(image, 3, 0), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(image, 3, 2), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(image, 3, 3), (std::array<int, 4>{0, 0, 255, 255}));
}

TEST(ScreenshotTest, AnUnwritablePathSaysWhy) {
    engine::PngCodec::Image image{1, 1, {1, 2, 3, 255}};
    std::string problem;
    EXPECT_FALSE(backend::WritePng(image, "/no-such-folder/shot.png", problem));
    EXPECT_FALSE(problem.empty());
}

}  // namespace
