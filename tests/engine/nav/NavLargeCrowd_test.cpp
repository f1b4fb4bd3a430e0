// A large crowd saves its avoidance sampling for walkers that someone is coming towards. Walkers
// meeting head-on, queueing behind one that stands, or overtaking a slower file still keep clear
// of each other and get where they are going; and walkers with nobody in their way walk at their
// full speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/nav/NavTestScene.h"

namespace {

using engine::NavAvoidanceQuality;
using engine::NavMeshAgent;
using engine::Vector3;

constexpr float kRoadLength = 40.0f;  // a straight road from x = 0 east to x = 40
constexpr float kFileGap = 1.2f;      // between two walkers of a file

// Who walks where: files of walkers along the road, each with its own speed and way.
struct File {
    int walkers;
    float startX;  // the file's first walker; the others follow behind it
    float lane;    // z, across the road
    float speed;   // 0: they stand where they are
    bool east;
    int endPlace;  // its first walker ends this many places short of the road's end, the others behind
};

struct LaneCase {
    const char* name;
    std::vector<File> files;
};

class NavLargeCrowdLaneTest : public navtest::NavTest, public ::testing::WithParamInterface<LaneCase> {
protected:
    struct Walker {
        NavMeshAgent* agent;
        float goalX;
    };

    void SetUp() override {
        NavTest::SetUp();
        engine::NavMeshGeometry road;
        road.AddRectangle({kRoadLength / 2.0f, 0.0f, 0.0f}, kRoadLength + navtest::kRoadWidth, navtest::kRoadWidth);
        ASSERT_TRUE(nav().Build(road));
        nav().largeCrowdAgents = 0;  // every crowd counts as large
    }

    void AddFile(const File& file) {
        for (int i = 0; i < file.walkers; ++i) {
            const float behind = kFileGap * static_cast<float>(i) * (file.east ? -1.0f : 1.0f);
            NavMeshAgent* agent = SpawnAgent("Walker", {file.startX + behind, 0.0f, file.lane});
            agent->avoidanceQuality = NavAvoidanceQuality::Low;
            agent->speed = file.speed;
            // Each walker ends at a place of its own, the file in its order.
            const float shortOfTheEnd = 1.0f + kFileGap * static_cast<float>(file.endPlace + i);
            const float goalX = file.east ? kRoadLength - shortOfTheEnd : shortOfTheEnd;
            if (file.speed > 0.0f) {
                EXPECT_TRUE(agent->SetDestination({goalX, 0.0f, file.lane}));
                walkers.push_back({agent, goalX});
            } else {
                standing.push_back(agent);
            }
        }
    }

    float Closest() const {
        std::vector<NavMeshAgent*> all = standing;
        for (const Walker& w : walkers) all.push_back(w.agent);
        return navtest::ClosestGapShare(all);
    }

    // Within a walker's width of its place at the end of the road.
    static bool There(const Walker& w) { return std::abs(w.agent->transform().position().x - w.goalX) < 0.8f; }
    bool AllThere() const { return std::all_of(walkers.begin(), walkers.end(), There); }

    std::vector<Walker> walkers;
    std::vector<NavMeshAgent*> standing;
};

TEST_P(NavLargeCrowdLaneTest, WalkersKeepClearOfEachOtherAndGetThrough) {
    for (const File& file : GetParam().files) AddFile(file);
    float closest = Closest();
    const bool there = RunUntil(
        [&] {
            closest = std::min(closest, Closest());
            return AllThere();
        },
        60 * 30);
    for (const Walker& w : walkers) {
        const Vector3 at = w.agent->transform().position();
        EXPECT_TRUE(There(w)) << "held up for a minute at (" << at.x << ", " << at.z << "), short of " << w.goalX;
    }
    EXPECT_TRUE(there);
    EXPECT_GT(closest, 0.6f) << "two walkers overlapped by more than 40% of their radii";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavLargeCrowdLaneTest,
    ::testing::Values(
        LaneCase{"HeadOnInOneLane", {{4, 10.0f, 0.0f, 2.0f, true, 0}, {4, 30.0f, 0.0f, 2.0f, false, 0}}},
        LaneCase{"HeadOnSlightlyOffset", {{4, 10.0f, 0.3f, 2.0f, true, 0}, {4, 30.0f, -0.3f, 2.0f, false, 0}}},
        LaneCase{"QueuePastOneThatStands", {{1, 20.0f, 0.0f, 0.0f, true, 0}, {5, 14.0f, 0.0f, 2.0f, true, 0}}},
        // The fast file ends ahead of the slow one, so it has to get past.
        LaneCase{"OvertakingASlowFile", {{3, 14.0f, 0.0f, 0.6f, true, 4}, {4, 8.0f, 0.0f, 2.5f, true, 0}}},
        LaneCase{"HeadOnIntoAQueue",
                 {{1, 20.0f, 0.0f, 0.0f, true, 0}, {4, 16.0f, 0.0f, 2.0f, true, 0}, {4, 26.0f, 0.0f, 2.0f, false, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two walkers side by side, both walking east: neither is in the other's way.
class NavLargeCrowdSpeedTest : public navtest::NavTest {
protected:
    void SetUp() override {
        NavTest::SetUp();
        engine::NavMeshGeometry road;
        road.AddRectangle({kRoadLength / 2.0f, 0.0f, 0.0f}, kRoadLength + navtest::kRoadWidth, navtest::kRoadWidth);
        ASSERT_TRUE(nav().Build(road));
    }

    // How far the first of two side-by-side walkers gets in `seconds` at speed 2.
    float DistanceWalked(float seconds) {
        NavMeshAgent* first = nullptr;
        for (const float lane : {-0.6f, 0.6f}) {
            NavMeshAgent* agent = SpawnAgent("Walker", {4.0f, 0.0f, lane});
            agent->avoidanceQuality = NavAvoidanceQuality::Low;
            agent->speed = 2.0f;
            agent->acceleration = 100.0f;
            EXPECT_TRUE(agent->SetDestination({kRoadLength - 1.0f, 0.0f, lane}));
            if (!first) first = agent;
        }
        Frame(static_cast<int>(seconds * 30.0f));
        return first->transform().position().x - 4.0f;
    }
};

TEST_F(NavLargeCrowdSpeedTest, WalkersWithNobodyInTheirWayWalkAtFullSpeedInALargeCrowd) {
    nav().largeCrowdAgents = 2;
    const float walked = DistanceWalked(5.0f);
    // 10 m at 2 m/s, less the frames before the path is found and the walker is up to speed.
    EXPECT_GT(walked, 9.5f);
    EXPECT_LE(walked, 10.0f);
}

TEST_F(NavLargeCrowdSpeedTest, ACrowdSmallerThanTheLargeSizeStillSamplesItsVelocities) {
    nav().largeCrowdAgents = 3;
    const float walked = DistanceWalked(5.0f);
    // Sampling picks one of a few velocities near the wanted one: slower than walking straight.
    EXPECT_LT(walked, 9.0f);
    EXPECT_GT(walked, 5.0f);
}

}  // namespace
