// The tile generator: which pixels place which templates, where, and a small map built from a
// picture that went through a PNG file's bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/map/LevelGenerator.h"
#include "tests/game/GameFixture.h"

namespace {

using engine::Color;
using engine::GameObject;

// Marks a placed tile with the letter of the template it came from.
class Tile : public engine::Component {
public:
    char kind = '?';
};

const engine::Template& TileTemplate(char kind) {
    static const engine::Template road("Road", [](GameObject& root) { root.AddComponent<Tile>()->kind = 'R'; });
    static const engine::Template tower("Tower", [](GameObject& root) { root.AddComponent<Tile>()->kind = 'T'; });
    return kind == 'T' ? tower : road;
}

struct Placed {
    char kind;
    float x, y, z;
    friend bool operator==(const Placed&, const Placed&) = default;
};

void PrintTo(const Placed& p, std::ostream* out) { *out << p.kind << " at (" << p.x << ", " << p.y << ", " << p.z << ")"; }

class LevelGeneratorTest : public gametest::GameTest {
protected:
    // A generator of the picture and table; it builds the map on its first frame.
    LevelGenerator* MakeGenerator(std::shared_ptr<engine::Texture2D> picture, std::vector<ColorToPrefab> table) {
        holder = GameObject::Create("LevelGenerator");
        auto* generator = holder->AddComponent<LevelGenerator>();
        generator->map = std::move(picture);
        generator->colorMappings = std::move(table);
        return generator;
    }

    // Every placed tile, in creation order; each must be a child of the generator.
    std::vector<Placed> PlacedTiles() const {
        std::vector<Placed> placed;
        for (const Tile* tile : GameObject::FindObjectsOfType<Tile>()) {
            EXPECT_EQ(tile->transform().parent(), &holder->transform()) << "a tile is a child of the generator";
            const engine::Vector3 p = tile->transform().position();
            placed.push_back({tile->kind, p.x, p.y, p.z});
        }
        return placed;
    }

    GameObject* holder = nullptr;
};

// ---- One pixel against the colour table --------------------------------------------------------

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kClearRed{1.0f, 0.0f, 0.0f, 0.0f};

struct PixelCase {
    const char* name;
    Color pixel;
    std::vector<ColorToPrefab> table;
    std::vector<Placed> expected;
};

void PrintTo(const PixelCase& c, std::ostream* out) { *out << c.name; }

class LevelGeneratorPixelTest : public LevelGeneratorTest, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(LevelGeneratorPixelTest, PlacesEveryEntryOfExactlyThePixelsColour) {
    auto picture = std::make_shared<engine::Texture2D>(1, 1, "OnePixel");
    picture->SetPixel(0, 0, GetParam().pixel);
    MakeGenerator(picture, GetParam().table);
    Frame();
    EXPECT_EQ(PlacedTiles(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, LevelGeneratorPixelTest,
    ::testing::Values(
        PixelCase{"ExactColourPlacesItsTemplate", kRed, {{kRed, &TileTemplate('R')}}, {{'R', 0, 0, 0}}},
        PixelCase{"TransparentPixelPlacesNothingEvenForAnEqualEntry",
                  kClearRed,
                  {{kClearRed, &TileTemplate('R')}},
                  {}},
        PixelCase{"OnlyTheAlphaDiffersPlacesNothing", kRed, {{{1.0f, 0.0f, 0.0f, 0.5f}, &TileTemplate('R')}}, {}},
        PixelCase{"EveryEqualEntryPlacesItsObject",
                  kRed,
                  {{kRed, &TileTemplate('R')}, {Color::blue, &TileTemplate('T')}, {kRed, &TileTemplate('T')}},
                  {{'R', 0, 0, 0}, {'T', 0, 0, 0}}},
        PixelCase{"EntryOffsetIsAdded", kRed, {{kRed, &TileTemplate('T'), 0.5f, 1.0f, -0.5f}}, {{'T', 0.5f, 1, -0.5f}}},
        PixelCase{"EntryWithoutTemplatePlacesNothing", kRed, {{kRed, nullptr}, {kRed, &TileTemplate('R')}},
                  {{'R', 0, 0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A small map ---------------------------------------------------------------------------------

TEST_F(LevelGeneratorTest, BuildsASmallMapThreeUnitsBetweenTiles) {
    // Three columns, two rows; (2, 1) is transparent.
    engine::Texture2D drawn(3, 2, "SmallMap");
    drawn.SetPixel(0, 0, kRed);
    drawn.SetPixel(1, 0, kRed);
    drawn.SetPixel(2, 0, Color::blue);
    drawn.SetPixel(0, 1, Color::blue);
    drawn.SetPixel(1, 1, kRed);
    drawn.SetPixel(2, 1, Color::clear);
    const std::vector<std::uint8_t> file = drawn.EncodeToPNG();
    LevelGenerator* generator =
        MakeGenerator(engine::Texture2D::LoadFromMemory(file, "SmallMap"),
                      {{kRed, &TileTemplate('R')}, {Color::blue, &TileTemplate('T')}});
    Frame();
    // Column by column, each from its first row up.
    const std::vector<Placed> expected{{'R', 0, 0, 0}, {'T', 0, 0, 3}, {'R', 3, 0, 0}, {'R', 3, 0, 3}, {'T', 6, 0, 0}};
    EXPECT_EQ(PlacedTiles(), expected);
    EXPECT_EQ(generator->offSetX, 0);
    EXPECT_EQ(generator->offSetZ, 0);
}

}  // namespace
