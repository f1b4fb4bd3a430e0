// The anchored-position tween flies an element and stops with it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TweenAnchorPos.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector2;

// Runs the position tween twice on one element: first to its end, then cut short by destroying the
// element, after which the tween must no longer be active.
class TweenAnchorPosTest : public testsupport::EngineTest {};

TEST_F(TweenAnchorPosTest, MovesTheAnchoredPositionToItsEndAndStopsWithItsElement) {
    engine::Canvas* canvas = uitest::MakeCanvas("HUD");
    auto* rect = uitest::MakeElement("StartWave", canvas->transform(), {0, 0}, {200, 80})
                     ->GetComponent<engine::RectTransform>();
    const engine::Tween flight = TweenAnchorPos(*rect, {500, 0}, 1.0f).SetEase(engine::Ease::Linear);
    engine->RunFor(0.5);
    // Linear easing puts x near 250 halfway; the band from 200 to 300 leaves room for whole frame
    // steps.
    EXPECT_GT(rect->anchoredPosition.x, 400.0f * 0.5f);
    EXPECT_LT(rect->anchoredPosition.x, 600.0f * 0.5f);
    EXPECT_EQ(rect->anchoredPosition.y, 0.0f);
    // Makes 1.1 s in all, past the one-second flight, so the end must be hit exactly.
    engine->RunFor(0.6);
    EXPECT_EQ(rect->anchoredPosition, Vector2(500, 0));
    EXPECT_FALSE(flight.isActive());

    const engine::Tween back = TweenAnchorPos(*rect, {0, 0}, 1.0f);
    Frame(3);
    engine::Object::Destroy(&rect->gameObject());
    Frame(2);
    EXPECT_FALSE(back.isActive());
}

}  // namespace
