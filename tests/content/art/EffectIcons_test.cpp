// The combination card's pictures drawn by code: once the HUD is placed, every picture the card
// asks for is there, is a shape on a clear ground, and differs from the others.
#include "content/art/EffectIcons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "content/hud/HudContent.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureLibrary.h"
#include "game/hud/ShowEffectNotification.h"
#include "tests/support/EngineFixture.h"

namespace {

// Checks the alpha and colour of the combination card's pictures as the texture library hands them
// out by name. Each row of kIcons is run through one test that places the notifications, fetches
// the picture, judges its corners and its opaque area, then registers again and expects the same
// object back. Another test compares the rows pairwise, pixel by pixel. The last takes its names
// from the live notification instead of the table, so a picture the card uses but the table lacks
// is still checked.
struct IconCase {
    const char* label;
    const char* picture;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case prints its label and not
// the raw bytes of the struct.
void PrintTo(const IconCase& c, std::ostream* os) { *os << c.label; }

// The label becomes part of the test's name, where GoogleTest allows no spaces or dashes and no
// duplicates; the picture is the key looked up in the library.
const std::vector<IconCase> kIcons{
    {"Fire", "icon_fire"},     {"Ice", "icon_ice"},
    {"Electricity", "icon_electricity"}, {"BlueFire", "icon_bluefire"},
    {"Aqua", "icon_aqua"},     {"LightningStorm", "icon_lightning_storm"},
    {"Plasma", "icon_plasma"}, {"FrostFire", "icon_frostfire"},
    {"Energy", "icon_energy"}, {"Ash", "icon_ash"},
};

class EffectIconsTest : public testsupport::EngineTest {
protected:
    engine::TextureLibrary& Pictures() { return engine::Engine::Current().Service<engine::TextureLibrary>(); }
};

class EachEffectIconTest : public EffectIconsTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(EachEffectIconTest, IsAShapeOnAClearGroundOnceTheHudIsPlaced) {
    content::PlaceNotifications();
    ASSERT_TRUE(Pictures().Contains(GetParam().picture));
    const auto icon = Pictures().Get(GetParam().picture);
    ASSERT_FALSE(icon->isFallback());
    // Used for both axes below, so the corner check takes the picture to be square.
    const int last = icon->width() - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
        EXPECT_EQ(icon->GetPixel32(x, y).a, 0) << "corner " << x << ", " << y << " is clear";
    const auto pixels = icon->pixels32();
    // Counts fully opaque pixels only; soft edges with partial alpha are left out. For a 64 x 64
    // picture of 4096 pixels the count must lie above 512 and below 3072.
    const auto opaque = std::count_if(pixels.begin(), pixels.end(), [](const auto& p) { return p.a == 255; });
    EXPECT_GT(opaque, static_cast<long>(pixels.size() / 8)) << "a shape big enough to read on the card";
    EXPECT_LT(opaque, static_cast<long>(pixels.size() * 3 / 4)) << "a shape, not a filled square";
    content::RegisterEffectIcons();
    EXPECT_EQ(Pictures().Get(GetParam().picture), icon) << "made once per engine";
}

INSTANTIATE_TEST_SUITE_P(Cases, EachEffectIconTest, ::testing::ValuesIn(kIcons),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(EffectIconsTest, NoTwoPicturesAreTheSame) {
    content::RegisterEffectIcons();
    for (std::size_t i = 0; i < kIcons.size(); ++i) {
        // Starting at i + 1 compares each pair once and no picture with itself: ten rows give 45
        // pairs.
        for (std::size_t j = i + 1; j < kIcons.size(); ++j) {
            const auto first = Pictures().Get(kIcons[i].picture)->pixels32();
            const auto second = Pictures().Get(kIcons[j].picture)->pixels32();
            // With both end iterators given, pictures of different sizes compare as different
            // instead of being read past the shorter one's end.
            const bool same = std::equal(first.begin(), first.end(), second.begin(), second.end(),
                                         [](const auto& a, const auto& b) { return a == b; });
            EXPECT_FALSE(same) << kIcons[i].label << " and " << kIcons[j].label;
        }
    }
}

// The card's own list of pictures is the one drawn: none of them is the missing-picture stand-in.
TEST_F(EffectIconsTest, EveryPictureTheCardAsksForIsDrawn) {
    // Empties the static instance first, so the check after the frame can pass only if this test's
    // own placement has set it again.
    ShowEffectNotification::instance.Reset();
    content::PlaceNotifications();
    Frame();
    ASSERT_TRUE(ShowEffectNotification::instance);
    for (const std::string& name : ShowEffectNotification::instance->effectImages) {
        ASSERT_TRUE(Pictures().Contains(name)) << name;
        EXPECT_FALSE(Pictures().Get(name)->isFallback()) << name;
    }
}

}  // namespace
