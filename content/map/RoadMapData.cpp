// Reading maps and building their road surface.
#include "content/map/RoadMapData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace content {
namespace {

using engine::Vector3;
using nlohmann::json;

// Reads a road map from JSON and turns its roads into surface triangles. The small readers each
// check the shape of one kind of entry and throw on a bad one; ReadRoadMap combines them and
// ParseRoadMap turns a throw into a log line and an empty result. RoadTriangles works on the
// finished data and relies on the road width having been checked as positive.
Vector3 ReadPoint(const json& value) {
    if (!value.is_array() || value.size() != 3) throw std::invalid_argument("a point must be [x, y, z]");
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

std::vector<Vector3> ReadPoints(const json& value) {
    std::vector<Vector3> points;
    for (const json& point : value) points.push_back(ReadPoint(point));
    return points;
}

// The second number is a Z and lands in the vector's y, so later code reads .y where it means
// depth.
engine::Vector2 ReadFlatPoint(const json& value) {
    if (!value.is_array() || value.size() != 2) throw std::invalid_argument("a ground point must be [x, z]");
    return {value[0].get<float>(), value[1].get<float>()};
}

std::vector<BonusNode> ReadBonusNodes(const json& list) {
    std::vector<BonusNode> nodes;
    for (const json& entry : list) {
        BonusNode node{ReadPoint(entry.at("at")), entry.at("range").get<float>()};
        // Zero is refused along with negative ranges, and the negated test would catch NaN as
        // well.
        if (!(node.range > 0.0f)) throw std::invalid_argument("a bonus node's range must be positive");
        nodes.push_back(node);
    }
    return nodes;
}

std::vector<RaisedGround> ReadRaisedGround(const json& list) {
    std::vector<RaisedGround> plateaus;
    for (const json& entry : list) {
        RaisedGround plateau{ReadFlatPoint(entry.at("min")), ReadFlatPoint(entry.at("max")), entry.at("height").get<float>()};
        // Strict on both axes, so a plateau of no width or depth is refused too.
        if (!(plateau.min.x < plateau.max.x && plateau.min.y < plateau.max.y))
            throw std::invalid_argument("raised ground needs min below max on both axes");
        plateaus.push_back(plateau);
    }
    return plateaus;
}

std::vector<BlockNode> ReadBlockNodes(const json& list) {
    std::vector<BlockNode> nodes;
    // The turn may be left out and is then 0; the position is required.
    for (const json& entry : list) nodes.push_back({ReadPoint(entry.at("at")), entry.value("turn", 0.0f)});
    return nodes;
}

// Adds six corners, two triangles that share the diagonal a-c. Giving the corners in the other
// direction would turn the surface face down.
void AddQuad(std::vector<Vector3>& out, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    // a-b-c-d in order around the quad, wound so the surface faces up.
    out.insert(out.end(), {a, c, b, a, d, c});
}

void AddSquare(std::vector<Vector3>& out, const Vector3& centre, float half) {
    AddQuad(out, centre + Vector3{-half, 0, -half}, centre + Vector3{half, 0, -half}, centre + Vector3{half, 0, half},
            centre + Vector3{-half, 0, half});
}

}  // namespace

// Reads required parts with at(), which throws when a key is missing, and guards optional ones
// with contains() or a default. An optional part left out keeps the value RoadMapData starts with.
// The fallback name is used when the document has none.
RoadMapData ReadRoadMap(const json& document, std::string_view fallbackName) {
    RoadMapData map;
    map.name = document.value("name", std::string(fallbackName));
    if (document.contains("ground")) {
        const json& size = document.at("ground").at("size");
        map.groundSize = {size.at(0).get<float>(), size.at(1).get<float>()};
    }
    map.roadWidth = document.value("roadWidth", map.roadWidth);
    for (const json& road : document.at("roads")) map.roads.push_back(ReadPoints(road));
    map.spawnPoints = ReadPoints(document.at("spawnPoints"));
    map.core = ReadPoint(document.at("core"));
    if (document.contains("buildNodes")) map.buildNodes = ReadPoints(document.at("buildNodes"));
    if (document.contains("bonusNodes")) map.bonusNodes = ReadBonusNodes(document.at("bonusNodes"));
    if (document.contains("raisedGround")) map.raisedGround = ReadRaisedGround(document.at("raisedGround"));
    if (document.contains("enemyNodes")) map.enemyNodes = ReadPoints(document.at("enemyNodes"));
    if (document.contains("blockNodes")) map.blockNodes = ReadBlockNodes(document.at("blockNodes"));
    if (document.contains("tiles")) map.tiles = ReadTileLayer(document.at("tiles"));
    // An empty list passes the readers above, so it has to be caught here.
    if (map.roads.empty() || map.spawnPoints.empty()) throw std::invalid_argument("a map needs roads and spawn points");
    if (!(map.roadWidth > 0.0f)) throw std::invalid_argument("roadWidth must be positive");
    return map;
}

std::optional<RoadMapData> ParseRoadMap(std::string_view text, std::string_view sourceName) {
    try {
        return ReadRoadMap(json::parse(text), sourceName);
    } catch (const std::exception& error) {
        engine::Log::Error("Map '" + std::string(sourceName) + "' cannot be read: " + error.what());
        return std::nullopt;
    }
}

// Lays one quad along each stretch of road and one square on each of its points. A road of two
// points gives three quads, so 18 corners.
std::vector<Vector3> RoadTriangles(const RoadMapData& map) {
    std::vector<Vector3> triangles;
    const float half = map.roadWidth * 0.5f;
    for (const auto& line : map.roads) {
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            const Vector3 a = line[i], b = line[i + 1];
            // Height is dropped from the direction, so a sloping road keeps its full width seen
            // from above.
            const Vector3 along = engine::Normalized(Vector3{b.x - a.x, 0.0f, b.z - a.z});
            // Two points at the same place, or one straight above the other, give no direction and
            // so no quad; their squares are still added.
            if (along == engine::vec3::zero) continue;
            // Going from (0, 0, 0) to (0, 0, 10) at width 4, along is (0, 0, 1) and side is (2, 0,
            // 0). The quad then runs from x -2 to 2, in the corner order that AddQuad needs to
            // face up.
            const Vector3 side = Vector3{along.z, 0.0f, -along.x} * half;  // to the right of travel
            AddQuad(triangles, a - side, a + side, b + side, b - side);
        }
        // Two quads meeting at an angle leave a notch on the outside of the bend, and the square
        // covers it. The end points get one too, which carries the surface half a width past them.
        // The squares stay aligned to X and Z however the road turns, and they overlap the quads.
        for (const Vector3& bend : line) AddSquare(triangles, bend, half);
    }
    return triangles;
}

}  // namespace content
