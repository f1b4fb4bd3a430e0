// The interface painter on a real OpenGL context: images, fills, texts and their layout on the
// screen, as the player sees them.
#include "backend/sdl_gl/UiPainter.h"

#include <gtest/gtest.h>

#include <string>

#include "backend/sdl_gl/FontFile.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/backend/sdl_gl/UiPainterFixture.h"

namespace {

using engine::FillMethod;
using engine::Image;
using engine::Rect;
using engine::Vector2;
using uipaint::GameObject;
using uipaint::Shows;
using uipaint::UiPainterTest;

// ---- an image where its rectangle is, on any window size ----------------------------------

struct WindowCase {
    // Ends up as the last part of the test's name through the lambda given to the suite, so
    // GoogleTest needs it unique within the suite and made of letters, digits and underscores.
    const char* name;
    int width;
    int height;
};

// Joins the painter fixture with a window size, so the one test body below runs once for each
// window in the suite.
class ImagePlaceTest : public UiPainterTest, public testing::WithParamInterface<WindowCase> {};

// A 400 x 200 image whose centre is 100 right of and 100 above the screen's centre.
TEST_P(ImagePlaceTest, AnImageCoversItsRectangleScaledFromTheReference) {
    const WindowCase& window = GetParam();
    UITEST_OPEN(window.width, window.height);
    Image& image = MakeImage(MakeCanvas(), {100.0f, 100.0f}, {400.0f, 200.0f}, uipaint::kRed);

    const uipaint::Snapshot frame = Snap();
    // The canvas scale blends width and height on a log scale (match 0.5): 0.5 at 640 x 360.
    const float wide = static_cast<float>(window.width) / 1280.0f;
    const float high = static_cast<float>(window.height) / 720.0f;
    // The geometric mean is the halfway blend on a log scale. For 600 x 600 the ratios are 0.46875
    // and 0.8333, their product is 0.390625 and the scale 0.625; a 360 x 640 window gets 0.5, the
    // same as 640 x 360.
    const float scale = std::sqrt(wide * high);
    // The centre is 100 right and the half width 200, so the left edge lies 100 units left of the
    // screen's middle. The centre is 100 up and the half height 100, so the bottom edge sits
    // exactly at half height, with y growing upwards. At 1280 x 720 this gives x 540, y 360, 400 x
    // 200.
    const Rect expected{static_cast<float>(window.width) * 0.5f - 100.0f * scale,
                        static_cast<float>(window.height) * 0.5f, 400.0f * scale, 200.0f * scale};
    const Rect drawn = image.rectTransform().screenRect();  // where a tap on it lands
    EXPECT_NEAR(drawn.x, expected.x, 0.01f);
    EXPECT_NEAR(drawn.y, expected.y, 0.01f);
    EXPECT_NEAR(drawn.width, expected.width, 0.01f);
    EXPECT_NEAR(drawn.height, expected.height, 0.01f);
    // Counts against the rectangle the layout reports, already checked above against the hand-made
    // one, so a failure here points at the drawing and not at the layout.
    const Census census = Count(frame, drawn, uipaint::kRed);
    const float area = drawn.width * drawn.height;
    // The 3% of slack is for border pixels. At 600 x 600 the left edge falls on 237.5, in the
    // middle of a pixel; the slack there is about 937 of 31250 pixels, while a whole column is
    // only 125.
    EXPECT_GE(static_cast<float>(census.inside), area * 0.97f) << "the image fills its rectangle";
    EXPECT_EQ(census.outside, 0) << "and nothing around it";
}

INSTANTIATE_TEST_SUITE_P(Windows, ImagePlaceTest,
                         testing::Values(WindowCase{"Reference1280x720", 1280, 720},
                                         WindowCase{"Half640x360", 640, 360}, WindowCase{"Square600x600", 600, 600},
                                         WindowCase{"Tall360x640", 360, 640}),
                         [](const testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// ---- what shows is where a tap lands -------------------------------------------------------

struct LayoutCase {
    const char* name;
    // Gives the panel holding the red image its place; the image fills a part of the panel.
    void (*place)(engine::RectTransform& panel, engine::RectTransform& image);
};

// Each case changes only the layout through its function pointer. The comparison of pixels and
// hits stays the same for all of them.
class TapPlaceTest : public UiPainterTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(TapPlaceTest, ThePixelsOfAnImageAreWhereTheEventSystemFindsIt) {
    UITEST_OPEN(320, 180);
    GameObject& panel = MakeElement(MakeCanvas(), "Panel", {0.0f, 0.0f}, {600.0f, 400.0f});
    // A plain object in the chain makes both the painter and the hit test find the image's place
    // through a parent that has no rectangle.
    GameObject& between = *GameObject::Create("Plain", &panel.transform());  // no rectangle of its own
    Image& image = MakeImage(between, {0.0f, 0.0f}, {300.0f, 200.0f}, uipaint::kRed);
    // Runs after the whole tree is built, so a case may override whatever the helpers set on
    // either rectangle.
    GetParam().place(*panel.GetComponent<engine::RectTransform>(), image.rectTransform());

    const uipaint::Snapshot frame = Snap();
    const Rect area = image.rectTransform().screenRect();
    const engine::EventSystem& events = engine::EventSystem::current();
    // Counts hits only. Without it the test would also pass with the image off the screen, where
    // no pixel is red and no tap hits.
    int checked = 0;
    // Every third pixel in both directions is enough: 107 columns by 60 rows, 6420 samples of a
    // 320 x 180 frame.
    for (int y = 1; y < frame.height; y += 3) {
        for (int x = 1; x < frame.width; x += 3) {
            // Half a pixel is added because a pixel's colour stands for its centre; asking at its
            // corner would shift the hit test against the drawing.
            const Vector2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Within a pixel of an edge, rounding may decide differently for the drawn pixel and
            // for the hit test, so those samples are left out. The edges are taken as endless
            // lines, which also drops some samples beyond the corners.
            const bool nearEdge = std::abs(centre.x - area.xMin()) < 1.0f || std::abs(centre.x - area.xMax()) < 1.0f ||
                                  std::abs(centre.y - area.yMin()) < 1.0f || std::abs(centre.y - area.yMax()) < 1.0f;
            if (nearEdge) continue;
            const bool hit = events.RaycastTopmost(centre) == &image;
            // Works in both directions: a red pixel must be a hit and a hit must be red. ASSERT
            // stops at the first mismatch instead of reporting thousands of pixels.
            ASSERT_EQ(Shows(frame.At(x, y), uipaint::kRed), hit) << "at " << x << ", " << y;
            checked += hit ? 1 : 0;
        }
    }
    EXPECT_GT(checked, 20) << "the image is on the screen";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, TapPlaceTest,
    testing::Values(
        LayoutCase{"CentredInItsPanel", [](engine::RectTransform&, engine::RectTransform&) {}},
        LayoutCase{"PanelScaledByATween",
                   [](engine::RectTransform& panel, engine::RectTransform&) {
                       // An uneven scale on the parent shows up on each axis. At this window's
                       // scale of 0.25 the 300 x 200 image would be 75 x 50 pixels; with the
                       // panel's scale it becomes 45 x 65.
                       panel.transform().SetLocalScale({0.6f, 1.3f, 1.0f});
                   }},
        LayoutCase{"StretchedOverTheRightHalf",
                   [](engine::RectTransform&, engine::RectTransform& image) {
                       image.anchorMin = {0.5f, 0.0f};
                       image.anchorMax = {1.0f, 1.0f};
                       // With the anchors apart, sizeDelta is added to the span between them. Half
                       // of the 600 x 400 panel is 300 x 400, so the image becomes 280 x 360
                       // units.
                       image.sizeDelta = {-20.0f, -40.0f};
                   }},
        LayoutCase{"TopLeftCornerWithItsPivotThere",
                   [](engine::RectTransform& panel, engine::RectTransform& image) {
                       panel.anchorMin = panel.anchorMax = {0.0f, 1.0f};
                       panel.pivot = {0.0f, 1.0f};
                       panel.anchoredPosition = {20.0f, -20.0f};
                       // With the pivot in its lower left corner, the image's position places that
                       // corner and not its centre. Measured from the panel's centre, -250 and 30
                       // put it 50 units from the panel's left edge and 230 above its bottom.
                       image.pivot = {0.0f, 0.0f};
                       image.anchoredPosition = {-250.0f, 30.0f};
                   }}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// ---- fills ---------------------------------------------------------------------------------

struct FillCase {
    const char* name;
    FillMethod method;
    // Its meaning depends on the method. In the cases below 0 is the left for Horizontal, the
    // bottom for Vertical, Radial180 and Radial360, and the bottom left corner for Radial90; 1 is
    // the opposite side for the two straight fills, and 2 is the top for Radial360.
    int origin;
    // Only the pair of half dials from the bottom differs in this; the straight fills all pass
    // true.
    bool clockwise;
    float amount;
    // Fractions count from the lower left corner, so a y of 0.9 is near the top.
    Vector2 shown;   // a point that shows the colour, as a fraction of the image's rectangle
    Vector2 hidden;  // a point that does not
};

// One test body serves all fill methods, since a case brings its own two points to look at.
class ImageFillTest : public UiPainterTest, public testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, TheFillShowsOnlyItsPart) {
    const FillCase& c = GetParam();
    UITEST_OPEN(320, 180);
    Image& image = MakeImage(MakeCanvas(), {0.0f, 0.0f}, {800.0f, 400.0f}, uipaint::kGreen);
    image.type = engine::ImageType::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    // Set last, once the method, origin and direction are in place.
    image.SetFillAmount(c.amount);

    const uipaint::Snapshot frame = Snap();
    const Rect area = image.rectTransform().screenRect();
    // Turns a fraction into a pixel. The 800 x 400 image covers 200 x 100 pixels from (60, 40), so
    // {0.125, 0.5} reads pixel (85, 90).
    const auto pixel = [&](Vector2 at) {
        return frame.At(static_cast<int>(area.x + at.x * area.width), static_cast<int>(area.y + at.y * area.height));
    };
    EXPECT_TRUE(Shows(pixel(c.shown), uipaint::kGreen)) << "at " << c.shown.x << ", " << c.shown.y;
    // Asks only that the colour is absent. That also suits the full dial, which hides nothing: its
    // point at x -0.05 reads pixel 50, ten pixels left of the image.
    EXPECT_FALSE(Shows(pixel(c.hidden), uipaint::kGreen)) << "at " << c.hidden.x << ", " << c.hidden.y;
}

// The radial points follow a clock's hand. Clockwise from the bottom the hand passes the left side
// first, so half a dial fills the left half. Three quarters from the top pass right, bottom and
// left below the middle, which leaves the upper left quarter empty. The almost empty bar ends 10
// pixels in, between its points at 4 and 16 pixels.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    testing::Values(
        FillCase{"HalfFromTheLeft", FillMethod::Horizontal, 0, true, 0.5f, {0.125f, 0.5f}, {0.875f, 0.5f}},
        FillCase{"HalfFromTheRight", FillMethod::Horizontal, 1, true, 0.5f, {0.875f, 0.5f}, {0.125f, 0.5f}},
        FillCase{"QuarterFromTheBottom", FillMethod::Vertical, 0, true, 0.25f, {0.5f, 0.1f}, {0.5f, 0.4f}},
        FillCase{"QuarterFromTheTop", FillMethod::Vertical, 1, true, 0.25f, {0.5f, 0.9f}, {0.5f, 0.6f}},
        FillCase{"AlmostEmptyBar", FillMethod::Horizontal, 0, true, 0.05f, {0.02f, 0.5f}, {0.08f, 0.5f}},
        FillCase{"DialHalfClockwiseFromTheBottom", FillMethod::Radial360, 0, true, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        FillCase{"DialHalfAnticlockwiseFromTheBottom", FillMethod::Radial360, 0, false, 0.5f, {0.75f, 0.5f},
                 {0.25f, 0.5f}},
        FillCase{"DialThreeQuartersFromTheTop", FillMethod::Radial360, 2, true, 0.75f, {0.25f, 0.25f}, {0.25f, 0.75f}},
        FillCase{"HalfFanFromTheBottomEdge", FillMethod::Radial180, 0, true, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        FillCase{"CornerFanHalfFromBottomLeft", FillMethod::Radial90, 0, true, 0.5f, {0.1f, 0.8f}, {0.8f, 0.1f}},
        FillCase{"FullDialShowsEverything", FillMethod::Radial360, 1, true, 1.0f, {0.95f, 0.05f}, {-0.05f, 0.5f}}),
    [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

// ---- texts ---------------------------------------------------------------------------------

TEST_F(UiPainterTest, ATextDrawsInItsColourInsideItsRectangleOnly) {
    UITEST_OPEN(640, 360);
    engine::Text& text = MakeText(MakeCanvas(), {-100.0f, 50.0f}, {400.0f, 80.0f}, "Wave 12", 40, uipaint::kGreen);

    const uipaint::Snapshot frame = Snap();
    const Rect area = text.rectTransform().screenRect();
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const auto pixel = frame.At(x, y);
            // Any trace of green counts, so the faint edge pixels of the letters are held to the
            // rectangle as well.
            if (pixel.g == 0) continue;
            EXPECT_TRUE(pixel.r == 0 && pixel.b == 0) << "only the text's colour, at " << x << ", " << y;
            // Tests the pixel's centre, so a pixel on the border belongs to the side where its
            // middle lies.
            const bool in = area.Contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            (in ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 150) << "the letters show";
    EXPECT_EQ(outside, 0);
}

// Lit pixels of a one-line label drawn alone on the screen.
int LitPixels(const uipaint::Snapshot& frame) {
    // Looks at the green channel alone, so the label must be drawn in a colour with full green.
    // The threshold of 128 leaves out edge pixels less than about half covered.
    int lit = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) lit += frame.At(x, y).g > 128 ? 1 : 0;
    return lit;
}

TEST_F(UiPainterTest, TurkishLettersHaveTheirOwnShapes) {
    // Comes before the window is opened, so a machine without the font skips the test without
    // drawing anything.
    if (!backend::FindTextFont()) GTEST_SKIP() << "no DejaVu Sans; the stand-in font has no Turkish letters";
    UITEST_OPEN(320, 180);
    engine::Text& text = MakeText(MakeCanvas(), {0.0f, 0.0f}, {600.0f, 200.0f}, "", 120, uipaint::kGreen);
    // Changes the text of the one label and takes a new frame each time, so the three counts share
    // size, place and colour and can be compared.
    const auto lit = [&](const char* letters) {
        text.text = letters;
        return LitPixels(Snap());
    };
    const int dotless = lit("\xC4\xB1");      // ı
    const int dotted = lit("i");
    const int unknown = lit("\xEF\xBF\xBD");  // the sign a missing letter gets
    EXPECT_GT(dotless, 0);
    EXPECT_LT(dotless, dotted) << "the dotless i has no dot";
    // Compares numbers of lit pixels, not shapes: a letter replaced by the sign would light
    // exactly as many.
    EXPECT_NE(dotless, unknown) << "it is a letter of the font, not the missing-letter sign";
}

// ---- order ---------------------------------------------------------------------------------

TEST_F(UiPainterTest, AHigherSortingOrderDrawsOverALowerOneWhateverCameFirst) {
    UITEST_OPEN(320, 180);
    // The canvas with the higher order is built first, so drawing in order of creation would put
    // it underneath and fail the test.
    MakeImage(MakeCanvas(5), {0.0f, 0.0f}, {400.0f, 400.0f}, uipaint::kRed);
    GameObject& under = MakeCanvas(1);
    MakeImage(under, {0.0f, 0.0f}, {400.0f, 400.0f}, uipaint::kGreen);
    MakeImage(under, {300.0f, 0.0f}, {400.0f, 400.0f}, uipaint::kBlue);  // a later sibling covers an earlier one

    const uipaint::Snapshot frame = Snap();
    // The red and the green square both cover the screen's centre, so only the sorting order of
    // their canvases decides which is seen.
    EXPECT_TRUE(Shows(frame.At(160, 90), uipaint::kRed));
    EXPECT_TRUE(Shows(frame.At(160 + 50, 90), uipaint::kBlue)) << "right of the red square: the later sibling";
}

// ---- groups and cost -----------------------------------------------------------------------

TEST_F(UiPainterTest, AGroupsAlphaFadesEverythingUnderIt) {
    UITEST_OPEN(320, 180);
    GameObject& panel = MakeElement(MakeCanvas(), "Panel", {0.0f, 0.0f}, {400.0f, 400.0f});
    // The group sits on the parent, which has no image of its own, so the fade can reach the red
    // square only by being passed down the tree.
    panel.AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    MakeImage(panel, {0.0f, 0.0f}, {400.0f, 400.0f}, uipaint::kRed);

    const uipaint::Snapshot frame = Snap();
    EXPECT_TRUE(Shows(frame.At(160, 90), {0.5f, 0.0f, 0.0f, 1.0f})) << "half of the red over black";
}

TEST_F(UiPainterTest, PanelsOfPlainImagesAndTextsTakeOneDrawCall) {
    UITEST_OPEN(320, 180);
    GameObject& canvas = MakeCanvas();
    for (int i = 0; i < 5; ++i) {
        // Steps of 250 from -500 to 500 leave gaps of 50 between the 200 wide images.
        const float x = -500.0f + 250.0f * static_cast<float>(i);
        MakeImage(canvas, {x, 0.0f}, {200.0f, 100.0f}, uipaint::kBlue);
        // Each text follows its image in the tree, so shapes and letters alternate. With a texture
        // for each kind, the painter would have to switch between them again and again.
        MakeText(canvas, {x, 0.0f}, {200.0f, 100.0f}, "$" + std::to_string(100 * i), 30, uipaint::kGreen);
    }
    // The picture itself is not needed; drawing the frame fills in the stats read below.
    Snap();
    EXPECT_EQ(stats.drawCalls, 1) << "shapes and letters share the font atlas";
    // Five images make 10 triangles at two each, so anything above 10 shows that letters were
    // drawn too.
    EXPECT_GT(stats.triangles, 10);
}

// ---- sliders and toggles -------------------------------------------------------------------

TEST_F(UiPainterTest, ASlidersFillAndHandleFollowItsValue) {
    UITEST_OPEN(320, 180);
    GameObject& track = MakeImage(MakeCanvas(), {0.0f, 0.0f}, {800.0f, 100.0f}, uipaint::kBlue).gameObject();
    // Has no size of its own, so what shows of it comes entirely from the distance between its
    // anchors.
    engine::Image& fill = MakeImage(track, {0.0f, 0.0f}, {0.0f, 0.0f}, uipaint::kGreen);
    // Comes after the fill among the track's children, so it is drawn over the fill's end where
    // the two meet.
    engine::Image& handle = MakeImage(track, {0.0f, 0.0f}, {40.0f, 140.0f}, uipaint::kRed);
    // The fill spans the track's height; the slider sets where it ends along the track.
    fill.rectTransform().anchorMin.y = 0.0f;
    fill.rectTransform().anchorMax.y = 1.0f;
    auto* slider = track.AddComponent<engine::Slider>();
    slider->fillRect = &fill.rectTransform();
    slider->handleRect = &handle.rectTransform();
    // The value is set after both rectangles are assigned, so there is something for it to move.
    slider->SetValue(0.25f);

    const uipaint::Snapshot frame = Snap();
    const Rect area = track.GetComponent<engine::RectTransform>()->screenRect();
    const int y = static_cast<int>(area.center().y);
    // The track covers 200 pixels from x 60. A value of 0.25 ends the fill at 110, where the 10
    // pixel wide handle spans 105 to 115; the samples at 80, 110 and 180 therefore fall on fill,
    // handle and bare track.
    const auto at = [&](float fx) { return frame.At(static_cast<int>(area.x + fx * area.width), y); };
    EXPECT_TRUE(Shows(at(0.1f), uipaint::kGreen)) << "filled up to the value";
    EXPECT_TRUE(Shows(at(0.25f), uipaint::kRed)) << "the handle at the value";
    EXPECT_TRUE(Shows(at(0.6f), uipaint::kBlue)) << "the empty track beyond";
}

TEST_F(UiPainterTest, AToggleShowsItsCheckmarkOnlyWhileOn) {
    UITEST_OPEN(320, 180);
    GameObject& box = MakeImage(MakeCanvas(), {0.0f, 0.0f}, {200.0f, 200.0f}, uipaint::kBlue).gameObject();
    // Smaller than the box and centred in it, so the pixel in the middle of the screen shows the
    // mark when it is drawn and the box behind it when it is not.
    engine::Image& mark = MakeImage(box, {0.0f, 0.0f}, {100.0f, 100.0f}, uipaint::kGreen);
    auto* toggle = box.AddComponent<engine::Toggle>();
    toggle->graphic = &mark;

    // Switched on explicitly, so the test does not lean on the state a new toggle starts in.
    toggle->SetIsOn(true);
    EXPECT_TRUE(Shows(Snap().At(160, 90), uipaint::kGreen));
    toggle->SetIsOn(false);
    EXPECT_TRUE(Shows(Snap().At(160, 90), uipaint::kBlue));
}

// ---- the window's pixels against the screen's points ---------------------------------------

// A window whose drawable has twice the pixels of its screen size (a high-density display).
TEST_F(UiPainterTest, ADenserFramebufferShowsTheSameLayoutWithMorePixels) {
    UITEST_OPEN(640, 360);
    // Comes after the window is opened and before the canvas is built. The layout then works in
    // 320 x 180 points while the framebuffer keeps its 640 x 360 pixels.
    engine::Screen::SetSize(320, 180);
    Image& image = MakeImage(MakeCanvas(), {100.0f, 100.0f}, {400.0f, 200.0f}, uipaint::kRed);

    const uipaint::Snapshot frame = Snap();
    const Rect points = image.rectTransform().screenRect();
    // Layout gives points and the snapshot holds pixels, twice as many each way. The image at
    // (135, 90), 100 x 50 points, has to fill (270, 180), 200 x 100 pixels.
    const Rect pixels{points.x * 2.0f, points.y * 2.0f, points.width * 2.0f, points.height * 2.0f};
    const Census census = Count(frame, pixels, uipaint::kRed);
    EXPECT_GE(static_cast<float>(census.inside), pixels.width * pixels.height * 0.97f);
    EXPECT_EQ(census.outside, 0);
}

// More shapes than 16-bit indices can number: the later ones still land where they belong.
TEST_F(UiPainterTest, AnInterfaceOfVeryManyShapesDrawsThemAllInPlace) {
    UITEST_OPEN(320, 180);
    GameObject& canvas = MakeCanvas();
    // At four corners each, 17000 images need 68000 vertices, more than the 65536 that a 16-bit
    // index can tell apart. They all sit near the lower left corner, away from the pixels checked
    // below.
    for (int i = 0; i < 17000; ++i) MakeImage(canvas, {-600.0f, -300.0f}, {4.0f, 4.0f}, uipaint::kBlue);
    // Added last, so its corners get the highest numbers; an index that wrapped round would draw
    // it at the place of an early blue square.
    MakeImage(canvas, {0.0f, 0.0f}, {200.0f, 200.0f}, uipaint::kRed);

    const uipaint::Snapshot frame = Snap();
    EXPECT_TRUE(Shows(frame.At(160, 90), uipaint::kRed));
    // The red square covers pixels 135 to 184 across, so 200 lies clearly outside it.
    EXPECT_FALSE(Shows(frame.At(160 + 40, 90), uipaint::kRed));
    // Two triangles for each image, with none dropped although thousands lie on the same spot.
    EXPECT_EQ(stats.triangles, 17001 * 2);
}

TEST_F(UiPainterTest, NoCanvasDrawsNothing) {
    UITEST_OPEN(64, 36);
    const uipaint::Snapshot frame = Snap();
    // Not even an empty batch may be sent when there is nothing to show.
    EXPECT_EQ(stats.drawCalls, 0);
    EXPECT_EQ(frame.At(32, 18).r, 0);
}

}  // namespace
