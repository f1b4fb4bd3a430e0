// Pictures on interface images: the right way up, kept in proportion when asked, uploaded once,
// and a name no picture has shows the checkerboard with a warning instead of failing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureLibrary.h"
#include "tests/backend/sdl_gl/UiPainterFixture.h"
#include "tests/support/AllocationCounter.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using uipaint::Shows;
using uipaint::UiPainterTest;

// The four colours all differ, so a picture flipped on either axis or turned puts a wrong colour
// at one of the sampled points.
const Color kBottomLeft{1.0f, 0.0f, 0.0f, 1.0f};
const Color kBottomRight{0.0f, 1.0f, 0.0f, 1.0f};
const Color kTopLeft{0.0f, 0.0f, 1.0f, 1.0f};
const Color kTopRight{1.0f, 1.0f, 0.0f, 1.0f};

// A 2 x 2 picture of four colours, or 2 x 1 (bottom row only) when `wide`.
void RegisterQuarters(const std::string& name, bool wide = false) {
    auto picture = std::make_shared<engine::Texture2D>(2, wide ? 1 : 2, name);
    // Keeps each pixel of the picture a flat block of colour; smooth filtering would blend
    // neighbours across the enlarged image.
    picture->filterMode = engine::FilterMode::Point;
    picture->SetPixel(0, 0, kBottomLeft);
    picture->SetPixel(1, 0, kBottomRight);
    // A 2 x 1 picture has no row 1, so the upper colours are set only for the square one.
    if (!wide) {
        picture->SetPixel(0, 1, kTopLeft);
        picture->SetPixel(1, 1, kTopRight);
    }
    // Goes through the current engine, so one has to exist: the tests open their window before
    // they call this.
    engine::Engine::Current().Service<engine::TextureLibrary>().Register(name, picture);
}

// Fractions start at the lower left, matching the rows of the snapshot, so fy 0.75 is in the upper
// half.
Vector2 At(const Rect& area, float fx, float fy) { return {area.x + fx * area.width, area.y + fy * area.height}; }

TEST_F(UiPainterTest, APictureShowsTheRightWayUp) {
    UITEST_OPEN(320, 180);
    RegisterQuarters("quarters");
    // White leaves the picture's own colours unchanged.
    engine::Image& image = MakeImage(MakeCanvas(), {0.0f, 0.0f}, {400.0f, 400.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    image.sprite = "quarters";

    const uipaint::Snapshot frame = Snap();
    const Rect area = image.rectTransform().screenRect();
    // The image covers 100 x 100 pixels from (110, 40), so (0.25, 0.75) reads pixel (135, 115),
    // the middle of the upper left quarter.
    const auto pixel = [&](float fx, float fy) {
        const Vector2 p = At(area, fx, fy);
        return frame.At(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    EXPECT_TRUE(Shows(pixel(0.25f, 0.25f), kBottomLeft.ToVector4()));
    EXPECT_TRUE(Shows(pixel(0.75f, 0.25f), kBottomRight.ToVector4()));
    EXPECT_TRUE(Shows(pixel(0.25f, 0.75f), kTopLeft.ToVector4()));
    EXPECT_TRUE(Shows(pixel(0.75f, 0.75f), kTopRight.ToVector4()));
}

TEST_F(UiPainterTest, APictureKeptInProportionLeavesTheRestOfItsRectangleEmpty) {
    UITEST_OPEN(320, 180);
    RegisterQuarters("wide", true);
    engine::Image& image = MakeImage(MakeCanvas(), {0.0f, 0.0f}, {400.0f, 400.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    image.sprite = "wide";
    // The 2:1 picture shrinks to 100 x 50 pixels in the 100 x 100 square and stays centred,
    // covering y 65 to 115. The sample at 0.5 reads y 90, inside it; the one at 0.85 reads y 125,
    // in the empty strip above.
    image.preserveAspect = true;

    const uipaint::Snapshot frame = Snap();
    const Rect area = image.rectTransform().screenRect();
    const Vector2 middle = At(area, 0.25f, 0.5f);
    const Vector2 above = At(area, 0.25f, 0.85f);
    EXPECT_TRUE(Shows(frame.At(static_cast<int>(middle.x), static_cast<int>(middle.y)), kBottomLeft.ToVector4()));
    EXPECT_EQ(frame.At(static_cast<int>(above.x), static_cast<int>(above.y)).r, 0) << "a 2:1 picture in a square";
}

TEST_F(UiPainterTest, APictureIsUploadedOnceAndAgainOnlyWhenItChanges) {
    UITEST_OPEN(64, 36);
    RegisterQuarters("quarters");
    engine::Image& image = MakeImage(MakeCanvas(), {0.0f, 0.0f}, {400.0f, 400.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    image.sprite = "quarters";
    Snap();
    // A second frame with nothing changed, which must use the texture already uploaded.
    Snap();
    auto picture = engine::Engine::Current().Service<engine::TextureLibrary>().Get("quarters");
    EXPECT_EQ(painter->pictureUploads(), 1);
    // Changes one pixel of the registered picture in place. The image keeps the same name, so the
    // painter has to notice the change in the picture itself.
    picture->SetPixel(0, 0, kTopRight);
    Snap();
    EXPECT_EQ(painter->pictureUploads(), 2);
}

TEST_F(UiPainterTest, AMissingPictureShowsTheCheckerboardWithAWarning) {
    UITEST_OPEN(320, 180);
    engine::Image& image = MakeImage(MakeCanvas(), {0.0f, 0.0f}, {640.0f, 640.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    image.sprite = "no_such_picture";

    const uipaint::Snapshot frame = Snap();
    // The warning has to carry the missing name, so that whoever reads the log knows which picture
    // to look for.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no_such_picture"));
    const Rect area = image.rectTransform().screenRect();
    int magenta = 0;
    for (int i = 0; i < 8; ++i) {
        // The image is 160 pixels wide from x 80, so each of the 8 squares takes 20. Adding a half
        // aims at their middles: x 90, 110, 130 and so on, at y 20.
        const Vector2 p = At(area, (static_cast<float>(i) + 0.5f) / 8.0f, 0.5f / 8.0f);  // the bottom row of squares
        magenta += Shows(frame.At(static_cast<int>(p.x), static_cast<int>(p.y)), {1.0f, 0.0f, 1.0f, 1.0f}) ? 1 : 0;
    }
    // Exactly half of the row, whichever of the two colours it begins with.
    EXPECT_EQ(magenta, 4) << "every other square of the bottom row";
}

TEST_F(UiPainterTest, AFrameOnceWarmedUpAllocatesNothing) {
    UITEST_OPEN(320, 180);
    RegisterQuarters("quarters");
    uipaint::GameObject& canvas = MakeCanvas();
    MakeImage(canvas, {-200.0f, 0.0f}, {300.0f, 300.0f}, {1.0f, 1.0f, 1.0f, 1.0f}).sprite = "quarters";
    MakeText(canvas, {200.0f, 0.0f}, {300.0f, 100.0f}, "Wave 12 of 40, a line that wraps", 30, uipaint::kGreen);
    // Two frames let buffers grow and the picture and letters get ready. Draw is called directly
    // instead of through Snap, so that reading the frame back stays out of the count.
    painter->Draw(gl->width(), gl->height(), stats);
    painter->Draw(gl->width(), gl->height(), stats);

    // Counting starts here, so everything the test itself needs to allocate must come before this
    // line.
    const testsupport::AllocationScope scope;
    painter->Draw(gl->width(), gl->height(), stats);
    EXPECT_EQ(scope.Count(), 0u);
}

}  // namespace
