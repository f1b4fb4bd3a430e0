// The scene renderer on a real OpenGL context.
#include "backend/sdl_gl/SceneRenderer.h"

#include <gtest/gtest.h>

#include "tests/backend/sdl_gl/GlTestContext.h"
#include "tests/support/EngineFixture.h"

namespace {

using SceneRendererTest = testsupport::EngineTest;

TEST_F(SceneRendererTest, AnEmptySceneShowsTheSky) {
    gltest::GlContext gl(64, 48);
    GLTEST_REQUIRE_CONTEXT(gl);
    backend::SceneRenderer renderer;
    ASSERT_TRUE(renderer.Initialise());
    backend::DrawStats stats;
    renderer.Draw(gl.width(), gl.height(), stats);
    const gltest::GlContext::Rgba sky = gl.ReadPixel(32, 24);
    EXPECT_GT(sky.b, sky.r);  // a blue sky, not a black frame
    EXPECT_GT(sky.b, 100);
}

}  // namespace
