// The crowd in a crush: two packs crossing at a road junction get through each other, never
// walking through one another, and every walker gets where it was going.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/engine/nav/NavTestScene.h"

namespace {

using engine::NavAvoidanceQuality;
using engine::NavMeshAgent;
using engine::Vector3;

constexpr float kRoadLength = 60.0f;  // both roads, crossing at their middles
constexpr float kMiddle = kRoadLength / 2.0f;
constexpr int kRows = 5;
constexpr float kLanes[] = {-1.0f, 0.0f, 1.0f};  // across the road, world units
constexpr float kRowGap = 1.2f;
constexpr float kClear = 8.0f;  // how far past the crossing's middle counts as through it

struct CrushCase {
    const char* name;
    NavAvoidanceQuality quality;
    float eastAhead, northAhead;  // how far short of the crossing each pack's front row starts
    bool largeCrowd = false;      // the crowd counts as large: walkers nobody comes towards skip sampling
};

class NavCrowdCrushTest : public navtest::NavTest, public ::testing::WithParamInterface<CrushCase> {
protected:
    void SetUp() override {
        NavTest::SetUp();
        engine::NavMeshGeometry road;
        road.AddRectangle({kMiddle, 0.0f, 0.0f}, kRoadLength + navtest::kRoadWidth, navtest::kRoadWidth);
        road.AddRectangle({kMiddle, 0.0f, 0.0f}, navtest::kRoadWidth, kRoadLength + navtest::kRoadWidth);
        ASSERT_TRUE(nav().Build(road));
        if (GetParam().largeCrowd) nav().largeCrowdAgents = 0;
    }

    // A pack of kRows rows of three whose front row stands `ahead` short of the crossing, walking
    // east (or north) through it to the road's far end.
    void AddPack(float ahead, bool north) {
        for (int row = 0; row < kRows; ++row) {
            for (float lane : kLanes) {
                const float along = -ahead - kRowGap * static_cast<float>(row);
                const Vector3 start = north ? Vector3(kMiddle + lane, 0.0f, along) : Vector3(kMiddle + along, 0.0f, lane);
                const float there = kRoadLength / 2.0f - 1.0f;  // the road's far end
                const Vector3 goal = north ? Vector3(kMiddle + lane, 0.0f, there) : Vector3(kMiddle + there, 0.0f, lane);
                NavMeshAgent* agent = SpawnAgent("Walker", start);
                agent->avoidanceQuality = GetParam().quality;
                agent->speed = 2.0f;
                ASSERT_TRUE(agent->SetDestination(goal));
                walkers.push_back({agent, north});
            }
        }
    }

    // The smallest gap between two walkers' centres, as a share of their two radii.
    float Closest() const {
        std::vector<NavMeshAgent*> agents;
        for (const Walker& w : walkers) agents.push_back(w.agent);
        return navtest::ClosestGapShare(agents);
    }

    // Through the crossing and well on along its own road.
    static bool Through(const Vector3& at, bool north) {
        const float along = north ? at.z : at.x - kMiddle;
        const float across = north ? at.x - kMiddle : at.z;
        return along > kClear && std::abs(across) < navtest::kRoadWidth / 2.0f;
    }

    bool AllThrough() const {
        return std::all_of(walkers.begin(), walkers.end(),
                           [](const Walker& w) { return Through(w.agent->transform().position(), w.north); });
    }

    struct Walker {
        NavMeshAgent* agent;
        bool north;
    };
    std::vector<Walker> walkers;
};

TEST_P(NavCrowdCrushTest, PacksCrossingAtAJunctionPassWithoutWalkingThroughEachOther) {
    AddPack(GetParam().eastAhead, false);
    AddPack(GetParam().northAhead, true);
    float closest = Closest();
    // Walking 20 m at 2 m/s takes about 10 s; the crush at the crossing may cost some of the rest.
    const bool through = RunUntil(
        [&] {
            closest = std::min(closest, Closest());
            return AllThrough();
        },
        30 * 60);
    for (const Walker& w : walkers) {
        const Vector3 at = w.agent->transform().position();
        EXPECT_TRUE(Through(at, w.north)) << "held up for a minute at (" << at.x << ", " << at.z << ")";
    }
    EXPECT_TRUE(through);
    EXPECT_GT(closest, 0.6f) << "two walkers overlapped by more than 40% of their radii";
}

INSTANTIATE_TEST_SUITE_P(Cases, NavCrowdCrushTest,
                         ::testing::Values(CrushCase{"LowAvoidance", NavAvoidanceQuality::Low, 3.0f, 3.5f},
                                           CrushCase{"LowAvoidanceNorthLater", NavAvoidanceQuality::Low, 2.0f, 4.0f},
                                           CrushCase{"LowAvoidanceTogether", NavAvoidanceQuality::Low, 3.0f, 3.0f},
                                           CrushCase{"GoodAvoidance", NavAvoidanceQuality::Good, 3.0f, 3.5f},
                                           CrushCase{"GoodAvoidanceEastLater", NavAvoidanceQuality::Good, 4.0f, 2.5f},
                                           CrushCase{"NoAvoidance", NavAvoidanceQuality::None, 3.0f, 3.5f},
                                           CrushCase{"LowAvoidanceLargeCrowd", NavAvoidanceQuality::Low, 3.0f, 3.5f, true},
                                           CrushCase{"LowAvoidanceTogetherLargeCrowd", NavAvoidanceQuality::Low, 3.0f, 3.0f, true},
                                           CrushCase{"GoodAvoidanceLargeCrowd", NavAvoidanceQuality::Good, 3.0f, 3.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
