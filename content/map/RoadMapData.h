// A map as the designer writes it (content/data/*.json): the ground, the roads as centre lines
// with a width, the spawn points, the Core and the build nodes. Scenes place it; its roads are
// the walkable ground of the navigation mesh.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "content/map/TileLayer.h"
#include "engine/math/Vector.h"

namespace content {

// A pad whose turret reaches further than from an ordinary pad.
struct BonusNode {
    engine::Vector3 position{0.0f};
    float range = 0.0f;  // extra range in world units
};

// A plateau off the roads, seen from above as the rectangle min..max on X and Z.
struct RaisedGround {
    engine::Vector2 min{0.0f};
    engine::Vector2 max{0.0f};
    float height = 0.0f;
};

// Where a road-block wall may stand: across a road, its long side along X turned by `turn`
// degrees about the vertical.
struct BlockNode {
    engine::Vector3 position{0.0f};
    float turn = 0.0f;
};

struct RoadMapData {
    std::string name;
    engine::Vector2 groundSize{100.0f, 100.0f};  // world units on X and Z, centred on the origin
    float roadWidth = 4.0f;
    std::vector<std::vector<engine::Vector3>> roads;  // centre lines
    std::vector<engine::Vector3> spawnPoints;
    engine::Vector3 core{0.0f};
    std::vector<engine::Vector3> buildNodes;
    std::vector<BonusNode> bonusNodes;
    std::vector<RaisedGround> raisedGround;
    // Where the intro flight marks the zombies' ways in, in order; none means the spawn points.
    std::vector<engine::Vector3> enemyNodes;
    std::vector<BlockNode> blockNodes;
    // Scenery the tile generator lays out, on top of the scattered trees and rocks.
    std::optional<TileLayer> tiles;
};

// Reads a map from its JSON object; a malformed one throws std::exception saying what is wrong.
RoadMapData ReadRoadMap(const nlohmann::json& document, std::string_view fallbackName);

// Reads a map; a malformed one logs an error naming `sourceName` and gives nothing.
std::optional<RoadMapData> ParseRoadMap(std::string_view json, std::string_view sourceName);

// The road surface as a triangle list (three corners per triangle, each facing up): a quad per
// centre-line segment and a square at every bend so corners have no gaps.
std::vector<engine::Vector3> RoadTriangles(const RoadMapData& map);

}  // namespace content
