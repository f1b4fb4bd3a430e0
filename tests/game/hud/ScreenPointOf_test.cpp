// A point kept on a widget's centre on the screen.
#include <gtest/gtest.h>

#include "content/ui/PanelBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/ScreenPointOf.h"
#include "tests/game/GameFixture.h"

namespace {

using ScreenPointOfTest = gametest::GameTest;

// Expects a point bound to a widget to sit on the centre of that widget's screen rectangle once a
// frame has run, and again after the screen changes size.
TEST_F(ScreenPointOfTest, ItStandsOnTheWidgetsCentreAndFollowsItWhenTheScreenChanges) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    content::MakeScreenCanvas(*canvas, 0);
    engine::GameObject& bar = content::Child("Bar", *canvas);
    engine::RectTransform& rect = content::Layout(bar, {0.0f, 1.0f}, {170.0f, -272.0f}, {300.0f, 110.0f});
    auto* point = engine::GameObject::Create("BarPoint")->AddComponent<ScreenPointOf>();
    point->widget = &rect;
    Frame();
    // Both sides are read afresh on each call, so the same check works for both screen sizes.
    const auto expectAtCentre = [&] {
        const engine::Vector2 centre = rect.screenRect().center();
        EXPECT_FLOAT_EQ(point->transform().position().x, centre.x);
        EXPECT_FLOAT_EQ(point->transform().position().y, centre.y);
    };
    expectAtCentre();
    const float before = point->transform().position().y;
    engine::Screen::SetSize(800, 1280);
    Frame();
    expectAtCentre();
    // Proves the resize really moved the widget; otherwise a point that stopped following would
    // still pass the second centre check.
    EXPECT_NE(point->transform().position().y, before);
}

}  // namespace
