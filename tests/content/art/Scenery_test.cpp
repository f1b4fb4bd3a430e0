// The scenery of survival map 1 stands on open ground only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/data/EmbeddedData.h"
#include "content/map/RoadMapData.h"
#include "content/map/Scenery.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector3;

// Places the scenery of the first survival map from its embedded road data and measures whether
// any prop reaches onto a road or a build pad. The parsed map goes to PlaceScenery, the mesh
// renderers below the returned object are gathered, and five points of each one's bounds are held
// against each road's centre line and each pad. Meshes are counted by name on the way, since a
// scene with no props would otherwise pass with nothing to measure.
content::RoadMapData SurvivalMap1() {
    return *content::ParseRoadMap(*content::EmbeddedData("survival_map_01.json"), "survival_map_01.json");
}

// Measures on the ground plane, leaving height out, and returns 1e9 for a road of fewer than two
// points. Neighbouring road points must differ, because the squared length of the piece is the
// divisor.
float DistanceToCentreLine(const Vector3& point, const std::vector<Vector3>& road) {
    float nearest = 1e9f;
    for (std::size_t i = 0; i + 1 < road.size(); ++i) {
        const Vector3 a{road[i].x, 0.0f, road[i].z};
        const Vector3 along{road[i + 1].x - a.x, 0.0f, road[i + 1].z - a.z};
        // Clamping keeps the nearest point on the piece itself: for a piece from (0, 0) to (10, 0)
        // and the point (13, 4), t is 1.3, cut to 1, and the distance is 5, not 4.
        const float t = std::clamp(glm::dot(Vector3{point.x, 0.0f, point.z} - a, along) / glm::dot(along, along), 0.0f, 1.0f);
        nearest = std::min(nearest, glm::length(Vector3{point.x, 0.0f, point.z} - (a + along * t)));
    }
    return nearest;
}

class SceneryTest : public testsupport::EngineTest {};

TEST_F(SceneryTest, TreesRocksAndFencesStandOffTheRoadsAndPads) {
    const content::RoadMapData map = SurvivalMap1();
    engine::GameObject* scenery = content::PlaceScenery(map);
    std::vector<engine::MeshRenderer*> props;
    scenery->GetComponentsInChildren(props);
    std::map<std::string, int> kinds;
    for (const engine::MeshRenderer* prop : props) {
        ++kinds[prop->gameObject().GetComponent<engine::MeshFilter>()->mesh()->name];
        const engine::RenderBounds shown = prop->bounds();
        // The centre and the four corners of what the prop covers on the ground.
        for (const Vector3& corner : {shown.center, shown.min(), shown.max(), Vector3{shown.min().x, 0.0f, shown.max().z},
                                      Vector3{shown.max().x, 0.0f, shown.min().z}}) {
            for (const auto& road : map.roads)
                ASSERT_GT(DistanceToCentreLine(corner, road), map.roadWidth * 0.5f) << prop->gameObject().name();
            // A pad counts as a square 3 units wide. Both axes must be inside for a hit, so a
            // point 1 away in x but 4 away in z passes.
            for (const Vector3& pad : map.buildNodes)
                ASSERT_FALSE(std::abs(corner.x - pad.x) < 1.5f && std::abs(corner.z - pad.z) < 1.5f)
                    << prop->gameObject().name();
        }
    }
    // Indexing the map gives 0 for a kind that was not placed, so a missing kind fails these
    // counts. The two kinds of tree are added together.
    EXPECT_GT(kinds["Pine"] + kinds["RoundTree"], 20);
    EXPECT_GT(kinds["Rock"], 5);
    EXPECT_GT(kinds["Fence"], 10);
}

}  // namespace
