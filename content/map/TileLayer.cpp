// Scenery tiles.
#include "content/map/TileLayer.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "content/art/ArtLibrary.h"
#include "content/art/PropModels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Color32.h"
#include "engine/render/Texture2D.h"
#include "game/map/LevelGenerator.h"

namespace content {
namespace {

using nlohmann::json;

// Turns rows of characters into props by way of a picture. ReadTileLayer checks the rows and
// legend, TilePicture paints a pixel per filled tile, and PlaceTileLayer gives a LevelGenerator
// that picture with a table from colour to prop template. TileColor serves both sides, so a pixel
// matches its table entry. The later steps index rows and use templates unchecked, relying on the
// checks made in reading.
struct PropName {
    const char* name;
    PropKind kind;
};
// The names that a legend may use; a prop missing here is refused by ReadTileLayer.
constexpr PropName kProps[] = {
    {"Pine", PropKind::Pine}, {"RoundTree", PropKind::RoundTree}, {"Rock", PropKind::Rock}, {"Fence", PropKind::Fence}};

bool IsEmpty(char tile) { return tile == ' ' || tile == '.'; }

// Each character of the legend gets a colour of its own; the picture and the generator's colour
// table agree on it exactly.
engine::Color32 TileColor(char tile) {
    // The character's code is the red value, so two different characters never share a colour: 'T'
    // is 84 and gives (84, 128, 64, 255).
    return {static_cast<std::uint8_t>(tile), 128, 64, 255};
}

// Builds a kind's template on first request and keeps it for the rest of the program. A std::map
// does not move its entries when others are added, so pointers handed out by TilePropTemplate stay
// valid.
const engine::Template& PropTemplate(PropKind kind, const char* name) {
    static std::map<PropKind, engine::Template> templates;
    auto found = templates.find(kind);
    if (found == templates.end())
        found = templates
                    .emplace(kind, engine::Template(name,
                                                    [kind](engine::GameObject& root) {
                                                        ShowModel(root, PropMesh(kind), PropMaterials(kind));
                                                    }))
                    .first;
    return found->second;
}

}  // namespace

TileLayer ReadTileLayer(const json& document) {
    TileLayer layer;
    const json& origin = document.at("origin");
    layer.origin = {origin.at(0).get<float>(), origin.at(1).get<float>()};
    for (const json& row : document.at("rows")) layer.rows.push_back(row.get<std::string>());
    // Must come before the width check and before any use of rows.front().
    if (layer.rows.empty() || layer.rows.front().empty()) throw std::invalid_argument("tiles need at least one row");
    for (const std::string& row : layer.rows)
        if (row.size() != layer.rows.front().size()) throw std::invalid_argument("every row of tiles must be as long");
    for (const auto& [key, value] : document.at("legend").items()) {
        // The size counts bytes, so a character outside ASCII, which takes several in UTF-8, is
        // refused. The empty marks cannot be given a meaning.
        if (key.size() != 1 || IsEmpty(key[0])) throw std::invalid_argument("a tile legend key is one character");
        // Looking the name up here means PlaceTileLayer gets a template for each legend entry.
        if (!TilePropTemplate(value.get<std::string>()))
            throw std::invalid_argument("no prop is called '" + value.get<std::string>() + "'");
        layer.legend[key[0]] = value.get<std::string>();
    }
    // Runs once the legend is complete. Legend entries that no row uses are accepted.
    for (const std::string& row : layer.rows)
        for (char tile : row)
            if (!IsEmpty(tile) && !layer.legend.count(tile))
                throw std::invalid_argument(std::string("the tile legend has no '") + tile + "'");
    return layer;
}

// The match is exact, case included. The caller does not own the template.
const engine::Template* TilePropTemplate(std::string_view name) {
    for (const PropName& prop : kProps)
        if (name == prop.name) return &PropTemplate(prop.kind, prop.name);
    return nullptr;
}

std::shared_ptr<engine::Texture2D> TilePicture(const TileLayer& layer) {
    const int width = static_cast<int>(layer.rows.front().size());
    const int height = static_cast<int>(layer.rows.size());
    auto picture = std::make_shared<engine::Texture2D>(width, height, "Tiles");
    for (int row = 0; row < height; ++row) {
        // With 3 rows, row 0 lands on z = 2 and row 2 on z = 0.
        const int z = height - 1 - row;  // the first row is the northern edge
        for (int x = 0; x < width; ++x) {
            const char tile = layer.rows[row][x];
            if (!IsEmpty(tile)) picture->SetPixel32(x, z, TileColor(tile));
        }
    }
    return picture;
}

engine::GameObject* PlaceTileLayer(const TileLayer& layer, engine::Transform* parent) {
    engine::GameObject* tiles = engine::GameObject::Create("Tiles", parent);
    auto* generator = tiles->AddComponent<LevelGenerator>();
    generator->map = TilePicture(layer);
    for (const auto& [tile, name] : layer.legend) {
        ColorToPrefab entry;
        entry.color = TileColor(tile).ToColor();
        entry.prefab = TilePropTemplate(name);
        // The generator lays tiles out from the world's origin; the offset moves them to the layer's.
        entry.offSetX = layer.origin.x;
        // The origin is a Vector2 whose y holds the world z.
        entry.offSetZ = layer.origin.y;
        generator->colorMappings.push_back(entry);
    }
    return tiles;
}

}  // namespace content
