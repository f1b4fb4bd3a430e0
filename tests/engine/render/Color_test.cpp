// Colours: blending, and the byte form pictures use.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "engine/render/Color.h"
#include "engine/render/Color32.h"

namespace {

using engine::Color;
using engine::Color32;

// Checks that blending works channel by channel, with and without a limit on the factor, and that
// colours convert to bytes and back. Channels turns a colour into an array, so the blend test can
// compare its channels in a loop within a tolerance, while the byte tests compare whole values
// exactly.
std::array<float, 4> Channels(const Color& c) { return {c.r, c.g, c.b, c.a}; }

TEST(Color, LerpClampsItsFactorAndLerpUnclampedDoesNot) {
    const Color a(0.0f, 0.2f, 1.0f, 1.0f);
    const Color b(1.0f, 0.6f, 0.0f, 0.0f);
    struct Case {
        float t;
        Color clamped;
        Color unclamped;
    };
    // The two blends part outside 0 to 1: at t = 2 green reaches 0.2 + 2 * 0.4 = 1.0 unclamped,
    // but stops at b's 0.6 clamped.
    const Case cases[] = {
        {0.0f, a, a},
        {1.0f, b, b},
        {0.5f, {0.5f, 0.4f, 0.5f, 0.5f}, {0.5f, 0.4f, 0.5f, 0.5f}},
        {-1.0f, a, {-1.0f, -0.2f, 2.0f, 2.0f}},
        {2.0f, b, {2.0f, 1.0f, -1.0f, -1.0f}},
    };
    for (const Case& c : cases) {
        const auto got = Channels(Color::Lerp(a, b, c.t));
        const auto free = Channels(Color::LerpUnclamped(a, b, c.t));
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(got[i], Channels(c.clamped)[i], 1e-6f) << "t " << c.t << " channel " << i;
            EXPECT_NEAR(free[i], Channels(c.unclamped)[i], 1e-6f) << "t " << c.t << " channel " << i;
        }
    }
}

TEST(Color32, EveryByteSurvivesTheTripThroughFloat) {
    for (int v = 0; v < 256; ++v) {
        const auto byte = static_cast<std::uint8_t>(v);
        const Color32 c(byte, static_cast<std::uint8_t>(255 - v), byte, static_cast<std::uint8_t>(v / 2));
        EXPECT_EQ(Color32::FromColor(c.ToColor()), c) << v;
    }
    EXPECT_EQ(Color32(255, 0, 0, 255).ToColor(), Color::red);
}

TEST(Color32, OutOfRangeAndBrokenChannelsAreClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN becomes 0, and 0.5 * 255 = 127.5 rounds up to 128.
    EXPECT_EQ(Color32::FromColor({2.0f, -1.0f, nan, 0.5f}), Color32(255, 0, 0, 128));
    // Either side of half a byte step, which tells rounding from cutting off.
    EXPECT_EQ(Color32::FromColor({0.499f / 255.0f, 0.501f / 255.0f, 1.0f, 1.0f}), Color32(0, 1, 255, 255));
}

}  // namespace
