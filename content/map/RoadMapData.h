// A map as the designer writes it (content/data/*.json): the ground, the roads as centre lines
// with a width, the spawn points, the Core and the build nodes. Scenes place it; its roads are
// the walkable ground of the navigation mesh.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace content {

struct RoadMapData {
    std::string name;
    engine::Vector2 groundSize{100.0f, 100.0f};  // world units on X and Z, centred on the origin
    float roadWidth = 4.0f;
    std::vector<std::vector<engine::Vector3>> roads;  // centre lines
    std::vector<engine::Vector3> spawnPoints;
    engine::Vector3 core{0.0f};
    std::vector<engine::Vector3> buildNodes;
};

// Reads a map; a malformed one logs an error naming `sourceName` and gives nothing.
std::optional<RoadMapData> ParseRoadMap(std::string_view json, std::string_view sourceName);

// The road surface as a triangle list (three corners per triangle, each facing up): a quad per
// centre-line segment and a square at every bend so corners have no gaps.
std::vector<engine::Vector3> RoadTriangles(const RoadMapData& map);

}  // namespace content
