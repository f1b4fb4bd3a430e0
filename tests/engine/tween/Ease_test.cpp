// Easing curves: their ends, their shape, and the flash legs.
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::EaseValue;

TEST(Ease, EveryCurveRunsFromZeroToOne) {
    for (int e = 0; e <= static_cast<int>(Ease::InOutFlash); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, 1e-6f) << e;
        EXPECT_NEAR(EaseValue(ease, 1.0f), 1.0f, 1e-6f) << e;
        EXPECT_NEAR(EaseValue(ease, -3.0f), 0.0f, 1e-6f) << e << " clamps below";
        EXPECT_NEAR(EaseValue(ease, 7.0f), 1.0f, 1e-6f) << e << " clamps above";
    }
}

TEST(Ease, CurvesHaveTheirShape) {
    struct Case {
        Ease ease;
        int flashes;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0, 0.3f, 0.3f},
        {Ease::InFlash, 0, 0.5f, 0.25f},    // accelerates
        {Ease::OutFlash, 0, 0.5f, 0.75f},   // decelerates
        {Ease::InOutFlash, 0, 0.25f, 0.125f},
        {Ease::OutQuad, 0, 0.5f, 0.75f},
        {Ease::InOutQuad, 0, 0.75f, 0.875f},
        {Ease::InCubic, 0, 0.5f, 0.125f},
        {Ease::OutSine, 0, 0.5f, 0.70710678f},
        {Ease::OutFlash, 1, 0.5f, 0.75f},   // one leg is the plain curve
        {Ease::OutFlash, 2, 0.5f, 1.0f},    // there...
        {Ease::OutFlash, 2, 0.75f, 0.25f},  // ...and back
        {Ease::OutFlash, 2, 1.0f, 0.0f},    // an even count ends where it started
        {Ease::InFlash, 3, 1.0f, 1.0f},
        {Ease::InFlash, 3, 0.5f, 0.75f},    // middle of the way back: 1 - 0.5^2
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t, c.flashes), c.expected, 1e-5f)
            << static_cast<int>(c.ease) << " flashes " << c.flashes << " at " << c.t;
    // The back curves overshoot by about a tenth of the way.
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.6f), 1.099f, 2e-3f);
}

}  // namespace
