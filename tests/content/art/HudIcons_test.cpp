// The HUD's pictures drawn by code.
#include "content/art/HudIcons.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/TextureLibrary.h"
#include "tests/support/EngineFixture.h"

namespace {

using HudIconsTest = testsupport::EngineTest;

// The zombies-left icon is a head on a clear ground, with dark eyes in it: not the checkerboard
// that stands in for a missing picture, and never a plain square.
TEST_F(HudIconsTest, TheZombieIconIsAHeadWithEyesOnAClearGround) {
    content::RegisterHudIcons();
    auto& pictures = engine::Engine::Current().Service<engine::TextureLibrary>();
    ASSERT_TRUE(pictures.Contains(content::kZombieIconName));
    const auto icon = pictures.Get(content::kZombieIconName);
    const int size = icon->width();
    EXPECT_EQ(icon->GetPixel32(0, 0).a, 0);                      // a corner is clear
    EXPECT_EQ(icon->GetPixel32(size / 2, size / 2).a, 255);      // the middle is head
    EXPECT_GT(icon->GetPixel32(size / 2, size / 2).r, 150);      // light skin, to take the tint
    EXPECT_LT(icon->GetPixel32(23 * size / 64, 36 * size / 64).r, 60);  // a dark eye
    content::RegisterHudIcons();
    EXPECT_EQ(pictures.Get(content::kZombieIconName), icon);  // made once per engine
}

}  // namespace
