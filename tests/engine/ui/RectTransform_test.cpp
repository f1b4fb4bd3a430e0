// Interface layout: anchors, pivots and sizes under a scaled canvas on a desktop and a phone
// screen, local scale down the tree, and the canvas scale itself.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::CanvasScaler;
using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::ScaleMode;
using engine::Vector2;

// Checks where elements land on the screen, in pixels with the origin at the bottom left, and how
// large a canvas unit is. Tests build a canvas or a lone object, set the layout fields directly
// and ask for the rectangle, with no frame in between. The numbers follow one path: anchors pick a
// point or span of the parent, position and size are added in canvas units, and the canvas scale
// turns the result into pixels. Scaling uses fractions, so rectangles are compared within a
// thousandth of a pixel.
void ExpectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class RectTransformTest : public testsupport::EngineTest {
protected:
    // A canvas laid out for 1280 x 720 that follows the screen height.
    GameObject* MakeHudCanvas() {
        GameObject* object = GameObject::Create("HUD");
        object->AddComponent<engine::Canvas>();
        auto* scaler = object->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1280, 720};
        // At 1 the height alone sets the scale. A 2340 x 1080 screen gives 1080 / 720 = 1.5, and
        // the width ratio of about 1.83 plays no part.
        scaler->matchWidthOrHeight = 1.0f;
        return object;
    }
};

struct LayoutCase {
    const char* name;
    // The size is added to the span between the anchors: with both anchors on one point it is the
    // element's own size, and with stretched anchors a negative value leaves a margin.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect onDesktop;  // 1280 x 720: one pixel per unit
    Rect onPhone;    // 2340 x 1080: 1.5 pixels per unit, the canvas 1560 units wide
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheElementOnBothScreens) {
    // In the last row the pivot lies at (100, 360), so the left edge is 100 - 0.25 * 80 = 80 and
    // the bottom 360 - 0.75 * 40 = 330; times 1.5 that is 120 and 495. In the first row the
    // phone's canvas is 1560 units wide, so the left edge is (1560 - 10 - 200) * 1.5 = 2025.
    const LayoutCase cases[] = {
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {200, 100},
         {1070, 10, 200, 100}, {2025, 15, 300, 150}},
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
         {540, 310, 200, 100}, {1020, 465, 300, 150}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20},
         {10, 10, 1260, 700}, {15, 15, 2310, 1050}},
        {"bar along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 50},
         {0, 670, 1280, 50}, {0, 1005, 2340, 75}},
        {"left-centre, pivot off-centre", {0, 0.5f}, {0, 0.5f}, {0.25f, 0.75f}, {100, 0}, {80, 40},
         {80, 330, 80, 40}, {120, 495, 120, 60}},
    };
    GameObject* canvas = MakeHudCanvas();
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Elements of earlier cases stay on the canvas; each is placed against the canvas alone,
        // so they do not disturb the next one.
        auto* rect = GameObject::Create(c.name, &canvas->transform())->AddComponent<RectTransform>();
        rect->anchorMin = c.anchorMin;
        rect->anchorMax = c.anchorMax;
        rect->pivot = c.pivot;
        rect->anchoredPosition = c.anchoredPosition;
        rect->sizeDelta = c.sizeDelta;
        engine::Screen::SetSize(1280, 720);
        ExpectRectNear(rect->screenRect(), c.onDesktop);
        // The same element is asked again right after the resize, so the rectangle must follow the
        // current screen size and not an earlier result.
        engine::Screen::SetSize(2340, 1080);
        ExpectRectNear(rect->screenRect(), c.onPhone);
    }
}

TEST_F(RectTransformTest, LocalScaleShrinksTheElementAndItsChildrenAboutItsPivot) {
    GameObject* canvas = MakeHudCanvas();
    auto* panel = GameObject::Create("Panel", &canvas->transform())->AddComponent<RectTransform>();
    panel->sizeDelta = {400, 200};
    // The panel's pivot is its centre at (640, 360), so half scale turns 400 x 200 into 200 x 100
    // around that point, with its top-right corner at (740, 410).
    panel->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    auto* badge = GameObject::Create("Badge", &panel->transform())->AddComponent<RectTransform>();
    // With anchors and pivot all on the corner, the badge hangs from (740, 410). It inherits the
    // half scale, so 100 x 50 becomes 50 x 25 and starts at (690, 385).
    badge->anchorMin = badge->anchorMax = badge->pivot = {1, 1};  // in the panel's top-right corner
    badge->sizeDelta = {100, 50};

    ExpectRectNear(panel->screenRect(), {540, 310, 200, 100});
    ExpectRectNear(badge->screenRect(), {690, 385, 50, 25});
    // Measured from the badge's own pivot, which is its top-right corner, hence the negative
    // start.
    ExpectRectNear(badge->rect(), {-100, -50, 100, 50});  // its own units are unscaled
    std::array<engine::Vector3, 4> corners;
    badge->GetWorldCorners(corners);
    EXPECT_EQ(corners[0], engine::Vector3(690, 385, 0));  // bottom left
    EXPECT_EQ(corners[1], engine::Vector3(690, 410, 0));  // top left
    EXPECT_EQ(corners[2], engine::Vector3(740, 410, 0));  // top right
    EXPECT_EQ(corners[3], engine::Vector3(740, 385, 0));  // bottom right
}

TEST_F(RectTransformTest, AnElementWithoutACanvasIsLaidOutOnTheScreenWithOneWarning) {
    auto* loose = GameObject::Create("Loose")->AddComponent<RectTransform>();
    // Nothing was set, so this also pins the defaults: 100 x 100 units, centred on a 1280 x 720
    // screen.
    ExpectRectNear(loose->screenRect(), {590, 310, 100, 100});
    // Asked a second time only to show that the warning is not repeated.
    loose->screenRect();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "RectTransform of 'Loose' has no Canvas above it; it is laid out on the whole screen."),
              1);
}

TEST_F(RectTransformTest, CanvasScaleFollowsTheScreenAndRefusesBadSettings) {
    struct Case {
        const char* name;
        ScaleMode mode;
        float constant;
        Vector2 reference;
        float match;
        int width, height;
        float expected;
        bool warns;
    };
    // On 2560 x 1080 the width ratio is 2 and the height ratio 1.5, and the match value blends
    // between them. A reference width of 0 gives no usable ratio and a constant of 0 would shrink
    // everything to nothing, so both fall back to a scale of 1 with a warning.
    const Case cases[] = {
        {"constant", ScaleMode::ConstantPixelSize, 2.0f, {800, 600}, 0, 1280, 720, 2.0f, false},
        {"follows width", ScaleMode::ScaleWithScreenSize, 1, {1280, 720}, 0.0f, 2560, 1080, 2.0f, false},
        {"follows height", ScaleMode::ScaleWithScreenSize, 1, {1280, 720}, 1.0f, 2560, 1080, 1.5f, false},
        // Halfway: the geometric mean of the two ratios.
        {"halfway", ScaleMode::ScaleWithScreenSize, 1, {1280, 720}, 0.5f, 2560, 1080, std::sqrt(2.0f * 1.5f), false},
        {"match above 1 is taken as 1", ScaleMode::ScaleWithScreenSize, 1, {1280, 720}, 3.0f, 2560, 1080, 1.5f, true},
        {"no reference size", ScaleMode::ScaleWithScreenSize, 1, {0, 720}, 0.5f, 2560, 1080, 1.0f, true},
        {"constant of zero", ScaleMode::ConstantPixelSize, 0.0f, {800, 600}, 0, 1280, 720, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a warning could be left over from before the case being checked.
        log.Clear();
        auto* scaler = GameObject::Create(c.name)->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = c.mode;
        scaler->scaleFactor = c.constant;
        scaler->referenceResolution = c.reference;
        scaler->matchWidthOrHeight = c.match;
        // The screen size is passed in, so the scaler needs no canvas and the engine's own screen
        // stays as it is.
        EXPECT_NEAR(scaler->ScaleFor(c.width, c.height), c.expected, 1e-5f);
        // Compared with the flag in both directions: good settings must also stay silent.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "CanvasScaler on '" + std::string(c.name) + "'"), c.warns);
    }
}

}  // namespace
