// The intro flight's marker pictures drawn by code: each is its shape on a clear ground, so that
// it can be told apart on the map.
#include "content/art/GuideIcons.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/TextureLibrary.h"
#include "tests/support/EngineFixture.h"

namespace {

struct Point {
    int x, y;  // pixels of the 64 x 64 picture, y up
};

struct IconCase {
    const char* name;
    const char* picture;
    std::vector<Point> drawn;  // points the shape covers
    std::vector<Point> clear;  // points it leaves clear
};

void PrintTo(const IconCase& c, std::ostream* os) { *os << c.name; }

class GuideIconsTest : public testsupport::EngineTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(GuideIconsTest, EachPictureIsItsShapeOnAClearGround) {
    content::RegisterGuideIcons();
    auto& pictures = engine::Engine::Current().Service<engine::TextureLibrary>();
    ASSERT_TRUE(pictures.Contains(GetParam().picture));
    const auto icon = pictures.Get(GetParam().picture);
    EXPECT_EQ(icon->GetPixel32(0, 0).a, 0) << "a corner is clear";
    for (const Point& p : GetParam().drawn) EXPECT_EQ(icon->GetPixel32(p.x, p.y).a, 255) << p.x << ", " << p.y;
    for (const Point& p : GetParam().clear) EXPECT_EQ(icon->GetPixel32(p.x, p.y).a, 0) << p.x << ", " << p.y;
    content::RegisterGuideIcons();
    EXPECT_EQ(pictures.Get(GetParam().picture), icon) << "made once per engine";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuideIconsTest,
    ::testing::Values(
        // Narrow at its tip at the bottom, wide above it: it points down at the Core.
        IconCase{"CoreArrow", content::kCoreArrowIconName, {{32, 8}, {16, 28}, {32, 50}}, {{16, 8}, {12, 50}}},
        // A ring with room for the zombie's head in its middle.
        IconCase{"SpawnRing", content::kSpawnRingIconName, {{57, 32}, {32, 7}}, {{32, 32}, {40, 36}}},
        // Five points, the top one straight up, and clear between the points.
        IconCase{"BonusStar", content::kBonusStarIconName, {{32, 31}, {32, 56}}, {{12, 56}, {52, 56}}},
        // A board on two posts, clear between the posts.
        IconCase{"Barrier", content::kBarrierIconName, {{32, 40}, {15, 10}, {48, 10}}, {{32, 10}}},
        // Narrow at its tip on the left, tall to its right: it points left.
        IconCase{"Pointer", content::kPointerIconName, {{8, 32}, {28, 16}, {50, 32}}, {{8, 16}, {50, 12}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
