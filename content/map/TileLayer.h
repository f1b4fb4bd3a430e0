// Scenery laid out as tiles: the designer draws rows of characters in the map file, each character
// a kind of prop, and the tile generator places them 3 units apart from the picture those rows
// make. A space or '.' is an empty tile.
//   "tiles": {"origin": [x, z], "rows": ["TT.R", "..RR"], "legend": {"T": "Pine", "R": "Rock"}}
// The first row is the northern edge (largest z); each row runs from west to east.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Template;
class Texture2D;
class Transform;
}  // namespace engine

namespace content {

struct TileLayer {
    engine::Vector2 origin{0.0f};  // world x and z of the south-west tile
    std::vector<std::string> rows;
    std::map<char, std::string> legend;  // character -> prop name
};

inline constexpr float kTileSpacing = 3.0f;

// Reads a tile layer; throws std::exception on a malformed one (uneven rows, an unknown prop, a
// character the legend does not name).
TileLayer ReadTileLayer(const nlohmann::json& document);

// The prop template of that name ("Pine", "RoundTree", "Rock", "Fence"), or none.
const engine::Template* TilePropTemplate(std::string_view name);

// The picture the rows make: one pixel per tile, row 0 of the picture the southern row.
std::shared_ptr<engine::Texture2D> TilePicture(const TileLayer& layer);

// Places the tile generator "Tiles" under `parent`; it lays the tiles out from the layer's origin
// when it starts.
engine::GameObject* PlaceTileLayer(const TileLayer& layer, engine::Transform* parent);

}  // namespace content
