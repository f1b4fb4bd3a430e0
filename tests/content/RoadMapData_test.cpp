// Maps from designer data: reading them, rejecting bad ones, and their road surface.
#include <gtest/gtest.h>

#include "content/data/EmbeddedData.h"
#include "content/map/RoadMapData.h"
#include "engine/core/Log.h"

namespace {

using content::ParseRoadMap;

// Map text is looked up by file name, parsed into a RoadMapData, and its road polylines become a
// flat list of triangle corners. The tests take these steps in turn: a built-in map that must
// parse, broken texts that must give an empty result and a logged error, and a hand-made road
// whose triangles can be counted.
TEST(RoadMapDataTest, TheFirstSurvivalMapIsBuiltIn) {
    const auto text = content::EmbeddedData("survival_map_01.json");
    ASSERT_TRUE(text);
    const auto map = ParseRoadMap(*text, "survival_map_01.json");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->name, "Level_Survival_01");
    EXPECT_GE(map->spawnPoints.size(), 2u);
    EXPECT_FALSE(map->buildNodes.empty());
    EXPECT_FALSE(content::EmbeddedData("no_such_file.json"));
}

TEST(RoadMapDataTest, BadMapsAreRefusedWithTheirName) {
    // The sink has to exist before the first parse to receive its errors.
    engine::MemoryLogSink log;
    // In order: empty text, unfinished JSON, no roads, a road of one point with a spawn point of
    // two numbers, and a map whose only defect is a negative road width.
    for (const char* text : {"", "{", R"({"roads": []})", R"({"roads": [[[0,0,0]]], "spawnPoints": [[0,0]], "core": [0,0,0]})",
                             R"({"roads": [[[0,0,0],[1,0,0]]], "spawnPoints": [[0,0,0]], "core": [0,0,0], "roadWidth": -1})"}) {
        EXPECT_FALSE(ParseRoadMap(text, "broken.json")) << text;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Map 'broken.json' cannot be read"));
}

TEST(RoadMapDataTest, RoadTrianglesCoverTheRoadAndFaceUp) {
    content::RoadMapData map;
    map.roadWidth = 4.0f;
    map.roads = {{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}};
    const auto triangles = content::RoadTriangles(map);
    ASSERT_EQ(triangles.size() % 3, 0u);
    // Three points make two segments, plus a square at each point including both ends. Each of
    // these five quads is two triangles, or 6 corners, giving 30 in all.
    EXPECT_EQ(triangles.size(), (2 + 3) * 6u) << "two segments and three bend squares";
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        const engine::Vector3 normal =
            glm::cross(triangles[i + 1] - triangles[i], triangles[i + 2] - triangles[i]);
        // The corner order decides the sign of the normal. A triangle without area has a zero
        // normal and fails here too.
        EXPECT_GT(normal.y, 0.0f) << "triangle " << i / 3;
    }
}

}  // namespace
