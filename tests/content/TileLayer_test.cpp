// Scenery laid out as tiles: the rows the designer draws become a picture, and the tile generator
// places a prop for every tile the legend names, 3 units apart, from the layer's origin.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Layers.h"
#include "content/map/CampaignLevels.h"
#include "content/map/TileLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "tests/support/CaseName.h"
#include "tests/game/GameFixture.h"

namespace {

using nlohmann::json;

// A small valid layer is the starting point for the tests of placing, drawing and refusing tiles.
// Its JSON is read into a TileLayer, which then becomes either props under one object or a picture
// with one pixel per tile. The refusal tests take a fresh copy and spoil one value, and the last
// test runs the same placement through a real campaign level.
json Layer() {
    return json::parse(R"({"origin": [10, -20], "rows": ["P.R", "..P"], "legend": {"P": "Pine", "R": "Rock"}})");
}

class TileLayerTest : public gametest::GameTest {};

// Where each placed prop stands, by its template's name.
std::vector<std::pair<std::string, engine::Vector3>> Placed(engine::GameObject& tiles) {
    std::vector<std::pair<std::string, engine::Vector3>> placed;
    for (engine::Transform* child : tiles.transform().children())
        placed.emplace_back(child->gameObject().name(), child->position());
    // Sorts by z, then by x, so the test does not depend on the order of the children. Rows are 3
    // apart, which adds 300 to the key, so x cannot mix rows while a layer is less than 300 wide.
    // For example (16, -20) gives -1984, (10, -17) gives -1690 and (16, -17) gives -1684.
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.second.x + a.second.z * 100 < b.second.x + b.second.z * 100; });
    return placed;
}

TEST_F(TileLayerTest, EveryNamedTilePlacesItsPropThreeUnitsApartFromTheOrigin) {
    // The origin is the corner with the smallest x and z, so the last row lies on z = -20 and the
    // row before it on -17. Column 2 lies at x = 10 + 2 * 3 = 16.
    const content::TileLayer layer = content::ReadTileLayer(Layer());
    engine::GameObject* tiles = content::PlaceTileLayer(layer, nullptr);
    Frame();
    // The first row is the northern one; an empty tile places nothing.
    const std::vector<std::pair<std::string, engine::Vector3>> expected{
        {"Pine(Clone)", {16, 0, -20}}, {"Pine(Clone)", {10, 0, -17}}, {"Rock(Clone)", {16, 0, -17}}};
    EXPECT_EQ(Placed(*tiles), expected);
}

TEST_F(TileLayerTest, TheRowsMakeAPictureWithAClearPixelForAnEmptyTile) {
    const auto picture = content::TilePicture(content::ReadTileLayer(Layer()));
    ASSERT_EQ(picture->width(), 3);
    ASSERT_EQ(picture->height(), 2);
    // Pixel row 0 is the last text row, "..P", and pixel row 1 is "P.R". So (1, 0) is an empty
    // tile, (0, 1) and (2, 0) are pines, and (2, 1) is the rock.
    EXPECT_EQ(picture->GetPixel(1, 0).a, 0.0f);
    EXPECT_EQ(picture->GetPixel(0, 1), picture->GetPixel(2, 0)) << "the two pines share their colour";
    EXPECT_NE(picture->GetPixel(0, 1), picture->GetPixel(2, 1)) << "a rock has a colour of its own";
}

// One defect: the value is written at the JSON pointer into an otherwise valid layer.
struct BrokenLayer {
    const char* name;
    const char* pointer;
    json value;
};

class BrokenLayerTest : public ::testing::TestWithParam<BrokenLayer> {};

TEST_P(BrokenLayerTest, IsRefused) {
    json document = Layer();
    // Writing through a pointer replaces an existing value or adds a missing key, which is how
    // "/legend/PR" gains an entry of two letters.
    document[json::json_pointer(GetParam().pointer)] = GetParam().value;
    // The base class is enough, so errors from the JSON library and from the reader's own checks
    // both count as a refusal.
    EXPECT_THROW(content::ReadTileLayer(document), std::exception);
}

INSTANTIATE_TEST_SUITE_P(Layers, BrokenLayerTest,
                         ::testing::Values(BrokenLayer{"UnevenRows", "/rows/1", ".P"},
                                           BrokenLayer{"UnknownProp", "/legend/R", "Castle"},
                                           BrokenLayer{"TileTheLegendDoesNotName", "/rows/0", "P.X"},
                                           BrokenLayer{"NoRows", "/rows", json::array()},
                                           BrokenLayer{"LongLegendKey", "/legend/PR", "Pine"}),
                         [](const auto& info) { return testsupport::CaseName(info.param.name); });

// Level 2's orchard is laid out by the tile generator.
TEST_F(TileLayerTest, LevelTwoHasAnOrchardOfTiles) {
    content::RegisterLayers();
    const content::LevelFile* level = content::CampaignLevel(2);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->map.tiles);
    engine::GameObject* root = engine::GameObject::Create("Level_02");
    content::PlaceLevelMap(*level, root->transform());
    Frame();
    engine::GameObject* tiles = engine::GameObject::Find("Tiles");
    ASSERT_NE(tiles, nullptr);
    int named = 0;
    // The expected number is counted from the level's own rows, with dots and spaces as empty
    // tiles, so redrawing the orchard does not break the test.
    for (const std::string& row : level->map.tiles->rows)
        named += static_cast<int>(std::count_if(row.begin(), row.end(), [](char c) { return c != '.' && c != ' '; }));
    EXPECT_EQ(static_cast<int>(tiles->transform().children().size()), named);
}

}  // namespace
