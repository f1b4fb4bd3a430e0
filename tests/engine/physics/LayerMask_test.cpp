// Layer names and masks: the default names, names content gives, masks from names, and refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::LayerMask;

// Checks the mapping between layer numbers and names in both directions, and the masks built from
// names. Names belong to the running engine, so the fixture's tests name layer 8 themselves before
// relying on it, while the last test uses no fixture and controls the engine's lifetime with a
// block. Refused calls are checked twice: by the logged message and by the mapping left as it was.
class LayerMaskTest : public testsupport::EngineTest {};

TEST_F(LayerMaskTest, DefaultNamesAndNamesGivenByContentMapBothWays) {
    ASSERT_TRUE(LayerMask::SetLayerName(8, "Enemy"));
    struct Case {
        int layer;
        std::string name;
    };
    const std::vector<Case> cases = {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"},
                                     {5, "UI"},      {8, "Enemy"},         {3, ""},               {31, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
        // Unnamed layers such as 3 and 31 can't make the round trip, since looking up an empty
        // name gives -1.
        if (!c.name.empty()) {
            EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer);
        }
    }
    EXPECT_EQ(LayerMask::NameToLayer("enemy"), -1) << "names are case-sensitive";
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    // Bits 0 and 8 together make 1 + 256 = 257.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Enemy"}), (1 << 0) | (1 << 8));
    EXPECT_TRUE(LayerMask(LayerMask::kDefaultRaycastLayers).Contains(0));
    EXPECT_FALSE(LayerMask(LayerMask::kDefaultRaycastLayers).Contains(2));
    // Layer 32 has no bit in a 32-bit mask, so even the mask of all layers must refuse it.
    EXPECT_FALSE(LayerMask(LayerMask::kAllLayers).Contains(32));
}

TEST_F(LayerMaskTest, BadNamesAreLoggedAndChangeNothing) {
    ASSERT_TRUE(LayerMask::SetLayerName(8, "Enemy"));
    // The unknown name is skipped and the known one still counts.
    EXPECT_EQ(LayerMask::GetMask({"Enemy", "Ghost"}), 1 << 8);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no layer is named 'Ghost'; it adds nothing to the mask."));

    EXPECT_FALSE(LayerMask::SetLayerName(32, "Far"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "can't name layer 32 'Far': layers run from 0 to 31."));
    EXPECT_FALSE(LayerMask::SetLayerName(9, "Enemy"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "can't name layer 9 'Enemy': layer 8 already has that name."));
    // The refused duplicate neither moved the name to layer 9 nor took it from layer 8.
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 8);
    EXPECT_EQ(LayerMask::LayerToName(9), "");

    ASSERT_TRUE(LayerMask::SetLayerName(8, ""));  // an empty name clears the layer
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), -1);
}

TEST(LayerMaskWithoutEngineTest, NamesLastAsLongAsTheirEngine) {
    {
        // The engine ends with this block, and the name given to layer 8 must go with it.
        engine::Engine first;
        ASSERT_TRUE(LayerMask::SetLayerName(8, "Enemy"));
    }
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4) << "the default names need no engine";
    engine::MemoryLogSink log;
    EXPECT_FALSE(LayerMask::SetLayerName(8, "Enemy"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no engine is running"));
}

}  // namespace
