// Road blocks carved into the mesh: agents go the long way round a wall, and back through the
// gap when it goes, also while they walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshObstacle.h"
#include "tests/engine/nav/NavTestScene.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::NavMeshAgent;
using engine::NavMeshObstacle;
using engine::Vector3;

// The short road runs straight from kStart to kGoal, 40 units. The loop by z = 20 is about 20 + 40
// + 20 = 80, a little less with the corners cut, so the tests can tell the route from the length.
const Vector3 kStart{0, 0, 0};
const Vector3 kGoal{40, 0, 0};

class NavMeshObstacleTest : public navtest::NavTest {
protected:
    void SetUp() override {
        NavTest::SetUp();
        ASSERT_TRUE(nav().Build(navtest::TwoRoutes()));
    }

    // A wall across the short road at x = 20, as the road blocks place one: switched on first,
    // then given its place and turn. Its long side is its own X, turned to lie across the road.
    GameObject* PlaceWall() {
        GameObject* wall = GameObject::Create("Wall");
        // Inactive while the component is added, so that the obstacle already has its size and
        // centre when it is switched on.
        wall->SetActive(false);
        NavMeshObstacle* obstacle = wall->AddComponent<NavMeshObstacle>();
        // Two units longer than the road is wide, so no gap is left at either side. With a height
        // of 3 and its centre at 1.5, the box stands on the ground.
        obstacle->size = {navtest::kRoadWidth + 2.0f, 3.0f, 1.0f};
        obstacle->center = {0, 1.5f, 0};
        wall->SetActive(true);
        wall->transform().SetPositionAndRotation({20, 0, 0}, engine::Euler(0, 90, 0));
        return wall;
    }
};

// Present, DestroyedWhileWalking and SwitchedOffWhileWalking have the wall up before the agent
// sets out; AppearsWhileWalking puts it up later.
enum class WallEvent { None, Present, AppearsWhileWalking, DestroyedWhileWalking, SwitchedOffWhileWalking };

struct RouteCase {
    const char* name;
    WallEvent event;
    bool longWay;  // the agent walks the loop through z = 20
};

class NavMeshObstacleRouteTest : public NavMeshObstacleTest, public ::testing::WithParamInterface<RouteCase> {};

// Walks from kStart to kGoal while the wall stands, appears or goes, and tells the route taken by
// how far north the agent ever got. For a change during the walk, the remaining distance is also
// checked soon after it.
TEST_P(NavMeshObstacleRouteTest, AgentsTakeTheWayTheWallLeavesOpen) {
    const RouteCase c = GetParam();
    GameObject* wall = c.event == WallEvent::Present || c.event == WallEvent::DestroyedWhileWalking ||
                               c.event == WallEvent::SwitchedOffWhileWalking
                           ? PlaceWall()
                           : nullptr;
    // Gives the wall a step to be carved before the agent asks for its path.
    Frame(1);
    NavMeshAgent* agent = SpawnAgent("Zombie", kStart);
    ASSERT_TRUE(agent->SetDestination(kGoal));

    float farthestNorth = 0.0f;
    // Wraps RunUntil so that the northernmost point is recorded whenever the condition is checked,
    // whatever phase of the walk it is.
    auto walkUntil = [&](auto done, int frames) {
        return RunUntil(
            [&] {
                farthestNorth = std::max(farthestNorth, agent->transform().position().z);
                return done();
            },
            frames);
    };
    // At x = 8 the agent is still well short of the wall at x = 20 and has to turn back.
    if (c.event == WallEvent::AppearsWhileWalking) {
        ASSERT_TRUE(walkUntil([&] { return agent->transform().position().x > 8.0f; }, 30 * 5));
        PlaceWall();
    } else if (c.event == WallEvent::DestroyedWhileWalking || c.event == WallEvent::SwitchedOffWhileWalking) {
        // Past z = 5 the agent has set off round the loop, so it has to turn round to use the
        // opened gap.
        ASSERT_TRUE(walkUntil([&] { return agent->transform().position().z > 5.0f; }, 30 * 5));
        if (c.event == WallEvent::DestroyedWhileWalking) {
            engine::Object::Destroy(wall);
        } else {
            wall->SetActive(false);
        }
    }
    if (c.event != WallEvent::None && c.event != WallEvent::Present) {
        // Re-planned within a step or two, not only when the crowd next tidies its corridor.
        walkUntil([] { return false; }, 2);
        // Turned back by a new wall at x = 8, the agent has about 8 + 80 = 88 to go. With the gap
        // opened at z = 5, the way back and through is about 5 + 40 = 45, against 75 on round the
        // loop. The limit of 60 separates the old plan from the new one in both cases.
        EXPECT_EQ(agent->remainingDistance() > 60.0f, c.longWay) << agent->remainingDistance();
    }
    const bool arrived = walkUntil(
        [&] { return agent->remainingDistance() <= NavMeshAgent::kArrivalTolerance; }, 30 * 40);
    EXPECT_TRUE(arrived);
    // The loop's far road lies at z = 20, so passing 15 means that the agent really took it. One
    // that turned back soon after z = 5 stays below.
    EXPECT_EQ(farthestNorth > 15.0f, c.longWay) << "farthest north " << farthestNorth;
    EXPECT_TRUE(nav().carvingUpToDate());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshObstacleRouteTest,
    ::testing::Values(RouteCase{"NoWall", WallEvent::None, false}, RouteCase{"WallInPlace", WallEvent::Present, true},
                      RouteCase{"WallAppearsWhileWalking", WallEvent::AppearsWhileWalking, true},
                      RouteCase{"WallDestroyedWhileWalking", WallEvent::DestroyedWhileWalking, false},
                      RouteCase{"WallSwitchedOffWhileWalking", WallEvent::SwitchedOffWhileWalking, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Moving the obstacle must both restore the old place and carve the new one. SetPosition keeps the
// turn, so the wall lies across the top road as it did across the short one.
TEST_F(NavMeshObstacleTest, AWallMovedAwayOpensTheRoadWhereItStoodAndClosesTheNewPlace) {
    GameObject* wall = PlaceWall();
    Frame(1);
    EXPECT_GT(nav().CalculatePath(kStart, kGoal).Length(), 70.0f);
    wall->transform().SetPosition({20, 0, 20});  // now across the loop's top road
    Frame(1);
    EXPECT_LT(nav().CalculatePath(kStart, kGoal).Length(), 41.0f);
    EXPECT_EQ(nav().CalculatePath({0, 0, 20}, {40, 0, 20}).status, engine::NavMeshPathStatus::Complete);
    // Between the top road's ends the direct 40 units are now blocked, and the way round by the
    // short road is about 20 + 40 + 20 = 80.
    EXPECT_GT(nav().CalculatePath({0, 0, 20}, {40, 0, 20}).Length(), 70.0f);
}

struct NoCarveCase {
    const char* name;
    void (*setUp)(NavMeshObstacle&);
    bool warns;
};

class NavMeshObstacleNoCarveTest : public NavMeshObstacleTest, public ::testing::WithParamInterface<NoCarveCase> {};

// Changes the obstacle before the first frame, so the wall has not been carved when the setting
// takes effect. Bad sizes and centres are reported by name; turning carving or the object off is a
// normal choice and stays silent.
TEST_P(NavMeshObstacleNoCarveTest, LeavesTheRoadOpen) {
    const NoCarveCase c = GetParam();
    GameObject* wall = PlaceWall();
    NavMeshObstacle* obstacle = wall->GetComponent<NavMeshObstacle>();
    c.setUp(*obstacle);
    Frame(2);
    EXPECT_FALSE(obstacle->isCarved());
    EXPECT_LT(nav().CalculatePath(kStart, kGoal).Length(), 41.0f);
    EXPECT_EQ(log.Contains(LogLevel::Warning, "'Wall'"), c.warns);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshObstacleNoCarveTest,
    ::testing::Values(NoCarveCase{"CarvingOff", [](NavMeshObstacle& o) { o.carving = false; }, false},
                      NoCarveCase{"ZeroSize", [](NavMeshObstacle& o) { o.size = {6, 0, 1}; }, true},
                      NoCarveCase{"NegativeSize", [](NavMeshObstacle& o) { o.size = {-6, 3, 1}; }, true},
                      NoCarveCase{"CentreNotANumber", [](NavMeshObstacle& o) { o.center = {kNaN, 0, 0}; }, true},
                      NoCarveCase{"SwitchedOffBeforeTheStep",
                                  [](NavMeshObstacle& o) { o.gameObject().SetActive(false); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The slab covers x = -10 to 50 and z = -20 to 40, the whole of both routes. Being too wide brings
// a warning, yet the obstacle still counts as carved.
TEST_F(NavMeshObstacleTest, ABoxWiderThanTheTileCacheCarvesIsReported) {
    GameObject* slab = GameObject::Create("Slab");
    slab->transform().SetPosition({20, 0, 10});
    slab->AddComponent<NavMeshObstacle>()->size = {60, 2, 60};
    Frame(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Slab'"));
    EXPECT_TRUE(slab->GetComponent<NavMeshObstacle>()->isCarved());
}

}  // namespace
