// Animation curves: values at keys, between them, and outside them, and bad keys.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Log.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;
using engine::LogLevel;

// Evaluates curves at chosen times and edits one key by key. Each row carries a finished curve, a
// time and the value expected there, covering times before, at, between and after the keys as well
// as curves with one key or none. The separate test follows the key list itself: where a new key
// lands, which keys are turned away, and how removing one changes the values read afterwards.
struct CurveCase {
    std::string name;
    AnimationCurve curve;
    float time;
    float expected;
};

class AnimationCurveCases : public ::testing::TestWithParam<CurveCase> {};

TEST_P(AnimationCurveCases, Evaluates) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f);
}

const float kStep = std::numeric_limits<float>::infinity();

// Hermite between (0, 0, out 2) and (2, 1, in 0) at s = 0.25: h10 * span * 2 + h01 * 1
// = (0.015625 - 0.125 + 0.25) * 4 + (-0.03125 + 0.1875) = 0.71875.
INSTANTIATE_TEST_SUITE_P(
    Values, AnimationCurveCases,
    ::testing::Values(
        CurveCase{"linear_before_first_key", AnimationCurve::Linear(0, 0, 1, 10), -1.0f, 0.0f},
        CurveCase{"linear_at_first_key", AnimationCurve::Linear(0, 0, 1, 10), 0.0f, 0.0f},
        CurveCase{"linear_quarter", AnimationCurve::Linear(0, 0, 1, 10), 0.25f, 2.5f},
        CurveCase{"linear_at_last_key", AnimationCurve::Linear(0, 0, 1, 10), 1.0f, 10.0f},
        CurveCase{"linear_after_last_key", AnimationCurve::Linear(0, 0, 1, 10), 5.0f, 10.0f},
        CurveCase{"linear_reversed_times", AnimationCurve::Linear(1, 10, 0, 0), 0.25f, 2.5f},
        CurveCase{"ease_in_out_middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        CurveCase{"ease_in_out_quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        CurveCase{"ease_in_out_offset_range", AnimationCurve::EaseInOut(2, 1, 4, 3), 3.0f, 2.0f},
        CurveCase{"tangents_between_keys", AnimationCurve{{0, 0, 0, 2}, {2, 1, 0, 0}}, 0.5f, 0.71875f},
        CurveCase{"middle_key_of_three", AnimationCurve{{0, 0, 0, 0}, {1, 5, 3, -3}, {2, 0, 0, 0}}, 1.0f, 5.0f},
        CurveCase{"second_piece_of_three", AnimationCurve{{0, 0, 0, 0}, {1, 4, 0, 0}, {2, 0, 0, 0}}, 1.5f, 2.0f},
        CurveCase{"step_holds_earlier_value", AnimationCurve{{0, 1, 0, kStep}, {1, 3, 0, 0}}, 0.99f, 1.0f},
        CurveCase{"constant", AnimationCurve::Constant(0, 1, 0.7f), 0.3f, 0.7f},
        CurveCase{"single_key_everywhere", AnimationCurve{{3, 0.4f, 0, 0}}, -10.0f, 0.4f},
        CurveCase{"no_keys", AnimationCurve{}, 0.5f, 0.0f},
        CurveCase{"nan_time_gives_first_key", AnimationCurve::Linear(0, 2, 1, 3), std::nanf(""), 2.0f}),
    [](const auto& info) { return info.param.name; });

TEST(AnimationCurve, KeysStaySortedAndBadKeysAreRefusedWithAWarning) {
    engine::MemoryLogSink log;
    AnimationCurve curve;
    // AddKey returns the index at which the key lands in time order: time 0 goes in front of time
    // 2 and gets 0, then time 1 goes between them and gets 1.
    EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 1);
    // A refused key returns -1. A second key at the same time does not replace the first, so the
    // value stays 10 and not 99.
    EXPECT_EQ(curve.AddKey(1.0f, 99.0f), -1);
    EXPECT_EQ(curve.AddKey(std::nanf(""), 1.0f), -1);
    // An infinite value is refused, although an infinite tangent is allowed and means a step.
    EXPECT_EQ(curve.AddKey(3.0f, std::numeric_limits<float>::infinity()), -1);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve.keys()[1].value, 10.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 10.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "a key already sits at time 1"));
    // One warning for each of the three refused keys, and none for the three accepted ones.
    EXPECT_EQ(log.Lines().size(), 3u);

    // An index outside the list only warns; the keys stay as they are.
    curve.RemoveKey(7);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no key at index 7"));
    curve.RemoveKey(0);
    // With the key at time 0 gone, the first key is the one at time 1, and times before it read
    // its value, 10.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 10.0f);
}

}  // namespace
