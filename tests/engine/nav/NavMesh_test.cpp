// The navigation service's mesh and queries: sampling, paths, rays, rebuilding and geometry that
// gives no walkable area.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/engine/nav/NavTestScene.h"

namespace {

using engine::LogLevel;
using engine::NavMeshGeometry;
using engine::NavMeshPathStatus;
using engine::Vector3;

// Stands for a bad coordinate or setting in the cases below. Being a namespace constant, it can be
// used in lambdas that capture nothing.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Road half width less the agent radius: how far from the road's middle the mesh reaches.
constexpr float kMeshHalfWidth = navtest::kRoadWidth / 2.0f - 0.5f;

class NavMeshTest : public navtest::NavTest {};

// One query. expected matters only when found is true; warns marks bad arguments, not a search
// that finds nothing.
struct SampleCase {
    const char* name;
    Vector3 point;
    float maxDistance;
    bool found;
    Vector3 expected;
    bool warns;
};

class NavMeshSampleTest : public NavMeshTest, public ::testing::WithParamInterface<SampleCase> {};

// Checks the hit against the expected place and its distance against the query point. A miss
// within valid arguments is an ordinary answer without a log line, while a NaN point or a negative
// distance gives a warning and no hit.
TEST_P(NavMeshSampleTest, FindsTheNearestMeshPointWithinTheDistance) {
    const SampleCase c = GetParam();
    ASSERT_TRUE(nav().Build(navtest::LRoad()));
    const auto hit = nav().SamplePosition(c.point, c.maxDistance);
    ASSERT_EQ(hit.has_value(), c.found);
    if (c.found) {
        // The mesh is built from cells and only approximates the road's edge and height, so 0.15
        // of error is allowed.
        EXPECT_LT(engine::Distance(hit->position, c.expected), 0.15f);
        EXPECT_NEAR(hit->distance, engine::Distance(c.point, hit->position), 1e-4f);
        EXPECT_LE(hit->distance, c.maxDistance);
    }
    EXPECT_EQ(log.Contains(LogLevel::Warning, "SamplePosition"), c.warns);
}

// The two cases beside the road use the same point, 3.5 from the middle, and differ only in reach:
// 3 is enough to get to the mesh edge and 1 is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshSampleTest,
    ::testing::Values(SampleCase{"OnTheRoad", {10, 0.3f, 0}, 1.0f, true, {10, 0, 0}, false},
                      SampleCase{"BesideTheRoad", {10, 0, 3.5f}, 3.0f, true, {10, 0, kMeshHalfWidth}, false},
                      SampleCase{"BesideTheRoadOutOfReach", {10, 0, 3.5f}, 1.0f, false, {}, false},
                      SampleCase{"FarOff", {100, 0, 100}, 5.0f, false, {}, false},
                      SampleCase{"PointNotANumber", {kNaN, 0, 0}, 5.0f, false, {}, true},
                      SampleCase{"NegativeDistance", {10, 0, 0}, -1.0f, false, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// One path request with bounds on its length, since the exact corners depend on how the mesh is
// built. Invalid cases do not use the bounds.
struct PathCase {
    const char* name;
    Vector3 from, to;
    NavMeshPathStatus status;
    float minLength, maxLength;
};

class NavMeshPathTest : public NavMeshTest, public ::testing::WithParamInterface<PathCase> {};

// Adds an island to the L road so that one mesh gives the three results: Complete, Partial when
// the goal is on the mesh but cut off, and Invalid when the start is off it.
TEST_P(NavMeshPathTest, FollowsTheRoadsAndSaysWhetherItGetsThere) {
    const PathCase c = GetParam();
    NavMeshGeometry roads = navtest::LRoad();
    roads.AddRectangle({60, 0, 0}, 10, navtest::kRoadWidth);  // an island no road leads to
    ASSERT_TRUE(nav().Build(roads));

    const engine::NavMeshPath path = nav().CalculatePath(c.from, c.to);
    EXPECT_EQ(path.status, c.status);
    // An invalid path has no corners, so the test ends here; front() and back() below need at
    // least one.
    if (c.status == NavMeshPathStatus::Invalid) {
        EXPECT_TRUE(path.corners.empty());
        return;
    }
    ASSERT_GE(path.corners.size(), 2u);
    EXPECT_GE(path.Length(), c.minLength);
    EXPECT_LE(path.Length(), c.maxLength);
    EXPECT_LT(engine::Distance(path.corners.front(), c.from), 0.1f);
    // The last corner is at the goal exactly when the path is complete. A partial path ends
    // somewhere else, and its corners alone do not say so.
    EXPECT_EQ(engine::Distance(path.corners.back(), c.to) < 0.1f, c.status == NavMeshPathStatus::Complete);
}

// Round the corner, the middle of the road measures 60 and cutting the inside makes it slightly
// shorter, hence 55 to 60. The way to the island must end on the L road, well before the 60 units
// a complete path would need.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshPathTest,
    ::testing::Values(PathCase{"AroundTheCorner", {0, 0, 0}, {30, 0, 30}, NavMeshPathStatus::Complete, 55, 60},
                      PathCase{"StraightAlong", {0, 0, 0}, {20, 0, 0}, NavMeshPathStatus::Complete, 19.9f, 20.1f},
                      PathCase{"ToTheIsland", {0, 0, 0}, {60, 0, 0}, NavMeshPathStatus::Partial, 25, 40},
                      PathCase{"FromOffTheMesh", {0, 0, 50}, {30, 0, 30}, NavMeshPathStatus::Invalid, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Fills the same path twice and compares the address of its corners. The second route has the same
// shape as the first, so it fits in the memory already held and nothing needs to be allocated.
TEST_F(NavMeshTest, TheFillingFormReusesThePathBuffer) {
    ASSERT_TRUE(nav().Build(navtest::LRoad()));
    engine::NavMeshPath path;
    nav().CalculatePath({0, 0, 0}, {30, 0, 30}, path);
    const Vector3* buffer = path.corners.data();
    EXPECT_EQ(nav().CalculatePath({0, 0, 0}, {30, 0, 25}, path), NavMeshPathStatus::Complete);
    EXPECT_EQ(path.corners.data(), buffer);
}

// One ray along the mesh. blocked is both the return value and the hit flag; stopsAt is the end
// point if nothing is in the way.
struct RayCase {
    const char* name;
    Vector3 from, to;
    bool blocked;
    Vector3 stopsAt;
};

class NavMeshRayTest : public NavMeshTest, public ::testing::WithParamInterface<RayCase> {};

// The hit is filled in for free rays too, with the target as its position, so callers can use the
// position without looking at the flag.
TEST_P(NavMeshRayTest, StopsAtTheRoadSide) {
    const RayCase c = GetParam();
    ASSERT_TRUE(nav().Build(navtest::LRoad()));
    engine::NavMeshHit hit;
    EXPECT_EQ(nav().Raycast(c.from, c.to, &hit), c.blocked);
    EXPECT_EQ(hit.hit, c.blocked);
    EXPECT_LT(engine::Distance(hit.position, c.stopsAt), 0.15f);
    // The normal must point back towards the start: for the ray from (10, 0, 0) to z = 10, from -
    // to is (0, 0, -10), so the normal's z has to be negative. A ray that starts off the mesh
    // stops at distance 0 without meeting an edge, so it is left out.
    if (c.blocked && hit.distance > 0.0f) {
        EXPECT_GT(glm::dot(hit.normal, c.from - c.to), 0.0f);
    }
}

// The diagonal ray leaves the mesh at the inner corner of the L, where the edges of the two legs
// meet at the same offset in x and z.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshRayTest,
    ::testing::Values(RayCase{"AlongTheRoad", {0, 0, 0}, {20, 0, 0}, false, {20, 0, 0}},
                      RayCase{"OffTheSide", {10, 0, 0}, {10, 0, 10}, true, {10, 0, kMeshHalfWidth}},
                      RayCase{"AcrossTheCorner", {0, 0, 0}, {30, 0, 30}, true, {kMeshHalfWidth, 0, kMeshHalfWidth}},
                      RayCase{"StartOffTheMesh", {0, 0, 50}, {0, 0, 60}, true, {0, 0, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

// Geometry that cannot give a mesh, and a part of the error it must log. The geometry is made by a
// function so that it is built inside the test.
struct EmptyCase {
    const char* name;
    NavMeshGeometry (*geometry)();
    const char* error;
};

class NavMeshEmptyTest : public NavMeshTest, public ::testing::WithParamInterface<EmptyCase> {};

// Builds a good mesh first and then a bad one. The failed build must not leave the old mesh in
// use: agents, samples and paths all have to find nothing afterwards.
TEST_P(NavMeshEmptyTest, LogsAnErrorAndLeavesAnEmptyMeshThatAgentsAreNotOn) {
    const EmptyCase c = GetParam();
    ASSERT_TRUE(nav().Build(navtest::LRoad()));
    EXPECT_FALSE(nav().Build(c.geometry()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    EXPECT_FALSE(nav().hasMesh());

    engine::NavMeshAgent* agent = SpawnAgent("Lost", {0, 0, 0});
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({30, 0, 30}));
    EXPECT_FALSE(nav().SamplePosition({0, 0, 0}, 10.0f).has_value());
    EXPECT_EQ(nav().CalculatePath({0, 0, 0}, {30, 0, 30}).status, NavMeshPathStatus::Invalid);
    Frame(10);
    // An agent without a mesh is not moved or dropped; it stays where it was spawned.
    EXPECT_EQ(agent->transform().position(), Vector3(0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshEmptyTest,
    ::testing::Values(EmptyCase{"NoTriangles", [] { return NavMeshGeometry(); }, "no triangles"},
                      EmptyCase{"OnlyWalls",
                                [] {
                                    NavMeshGeometry g;
                                    // The quad stands upright in the plane z = 0, 10 long and 3
                                    // high. It has triangles but no floor, so the error differs
                                    // from that for empty geometry.
                                    g.AddQuad({0, 0, 0}, {0, 3, 0}, {10, 3, 0}, {10, 0, 0});
                                    return g;
                                },
                                "no walkable area"},
                      EmptyCase{"RoadTooNarrow",
                                [] {
                                    NavMeshGeometry g;
                                    // The mesh keeps an agent radius of 0.5 from both sides, 1.0
                                    // in all, which leaves nothing of a road 0.6 wide.
                                    g.AddRectangle({0, 0, 0}, 20, 0.6f);
                                    return g;
                                },
                                "no walkable area"},
                      EmptyCase{"OnlyNonFiniteCorners",
                                [] {
                                    NavMeshGeometry g;
                                    // The only triangle has a corner that is not a number and is
                                    // skipped, so the result is the same as for no triangles at
                                    // all.
                                    g.AddTriangle({0, 0, 0}, {kNaN, 0, 1}, {1, 0, 0});
                                    return g;
                                },
                                "no triangles"},
                      EmptyCase{"TooLarge",
                                [] {
                                    NavMeshGeometry g;
                                    g.AddRectangle({0, 0, 0}, 1e6f, 1e6f);
                                    return g;
                                },
                                "more than 4096"}),
    [](const auto& info) { return std::string(info.param.name); });

// One bad triangle costs a warning, not the map: the L road is still walkable from end to end.
TEST_F(NavMeshTest, ATriangleWithANonFiniteCornerIsSkippedAndTheRestIsBuilt) {
    NavMeshGeometry roads = navtest::LRoad();
    roads.AddTriangle({0, kNaN, 0}, {1, 0, 0}, {0, 0, 1});
    EXPECT_TRUE(nav().Build(roads));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "skipped 1 triangle"));
    EXPECT_EQ(nav().CalculatePath({0, 0, 0}, {30, 0, 30}).status, NavMeshPathStatus::Complete);
}

// Geometry may come with its corners in either order. For the first three corners here, the edges
// (20, 0, 0) and (20, 0, 4) have a cross product of (0, -80, 0), which points down, and the build
// must still make a floor of it.
TEST_F(NavMeshTest, EitherWindingIsWalkable) {
    NavMeshGeometry g;
    g.AddQuad({0, 0, -2}, {20, 0, -2}, {20, 0, 2}, {0, 0, 2});  // faces down
    ASSERT_TRUE(nav().Build(g));
    EXPECT_EQ(nav().CalculatePath({2, 0, 0}, {18, 0, 0}).status, NavMeshPathStatus::Complete);
}

// Spoils one build setting and names the field that the warning must mention; the others keep
// their defaults.
struct SettingsCase {
    const char* name;
    void (*spoil)(engine::NavMeshBuildSettings&);
    const char* field;
};

class NavMeshSettingsTest : public NavMeshTest, public ::testing::WithParamInterface<SettingsCase> {};

// Bad settings do not fail a build as bad geometry does. The complete path at the end shows that
// the value put in place gives a usable mesh.
TEST_P(NavMeshSettingsTest, AnOutOfRangeValueIsReplacedWithAWarningAndTheMeshIsBuilt) {
    const SettingsCase c = GetParam();
    engine::NavMeshBuildSettings settings;
    c.spoil(settings);
    EXPECT_TRUE(nav().Build(navtest::LRoad(), settings));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.field));
    EXPECT_EQ(nav().CalculatePath({0, 0, 0}, {30, 0, 30}).status, NavMeshPathStatus::Complete);
}

// maxClimb = 5 is a valid number in itself; the case is named for its being above the agent's
// height, which makes the two fields depend on each other.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshSettingsTest,
    ::testing::Values(SettingsCase{"ZeroCellSize", [](auto& s) { s.cellSize = 0.0f; }, "cellSize"},
                      SettingsCase{"NegativeRadius", [](auto& s) { s.agentRadius = -1.0f; }, "agentRadius"},
                      SettingsCase{"HeightNotANumber", [](auto& s) { s.agentHeight = kNaN; }, "agentHeight"},
                      SettingsCase{"HugeTiles", [](auto& s) { s.tileSize = 1000; }, "tileSize"},
                      SettingsCase{"ClimbAboveHeight", [](auto& s) { s.maxClimb = 5.0f; }, "maxClimb"}),
    [](const auto& info) { return std::string(info.param.name); });

// Takes one agent through four states: walking, stranded by a map that is elsewhere, back on the
// first map, and left without a mesh.
TEST_F(NavMeshTest, ANewMapReplacesTheMeshAndAgentsFollowIt) {
    ASSERT_TRUE(nav().Build(navtest::LRoad()));
    engine::NavMeshAgent* agent = SpawnAgent("Walker", {0, 0, 0});
    ASSERT_TRUE(agent->SetDestination({30, 0, 30}));
    Frame(30);
    const Vector3 walkedTo = agent->transform().position();

    NavMeshGeometry elsewhere;
    elsewhere.AddRectangle({200, 0, 200}, 20, navtest::kRoadWidth);
    ASSERT_TRUE(nav().Build(elsewhere));
    // The new map lies around (200, 0, 200), far from the agent. It is not carried over to it but
    // stays where it had walked to.
    EXPECT_FALSE(agent->isOnNavMesh());
    Frame(30);
    EXPECT_EQ(agent->transform().position(), walkedTo);

    ASSERT_TRUE(nav().Build(navtest::LRoad()));
    EXPECT_TRUE(agent->isOnNavMesh());
    // No destination is set again: the agent must have kept the old one while stranded. 20 seconds
    // at speed 3.5 cover 70 units, more than the under 60 that are left.
    Frame(30 * 20);
    EXPECT_LE(agent->remainingDistance(), engine::NavMeshAgent::kArrivalTolerance);

    nav().Clear();
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity());
}

// Loads a second level over the first and checks that the old level's agent is gone from the crowd
// and the new one can walk the new roads.
TEST_F(NavMeshTest, ASceneChangeWithANewMapLeavesOnlyTheNewAgentsWalkingIt) {
    // Makes a scene whose set-up builds the roads and then spawns an agent on them. roads and
    // spawn are captured by value because the set-up runs when the scene is loaded, long after
    // this call has returned.
    auto level = [this](NavMeshGeometry (*roads)(), Vector3 spawn) {
        return engine::SceneDefinition{"Level", [this, roads, spawn] {
                                           nav().Build(roads());
                                           SpawnAgent("Zombie", spawn);
                                       }};
    };
    engine::SceneManager::SetBuildList({{0, level(navtest::LRoad, {0, 0, 0})}, {1, level(navtest::TwoRoutes, {0, 0, 20})}});
    ASSERT_TRUE(engine->LoadSceneNow(0));
    ASSERT_TRUE(engine::GameObject::FindObjectOfType<engine::NavMeshAgent>()->SetDestination({30, 0, 30}));
    Frame(30);

    engine::SceneManager::LoadScene(1);
    // LoadScene only asks for the change; the frame carries it out. LoadSceneNow above needs no
    // frame.
    Frame(1);
    EXPECT_EQ(nav().agentCount(), 1);
    engine::NavMeshAgent* second = engine::GameObject::FindObjectOfType<engine::NavMeshAgent>();
    ASSERT_TRUE(second->SetDestination({40, 0, 0}));
    // From (0, 0, 20) to (40, 0, 0) is about 60 units by either route, some 17 seconds at speed
    // 3.5, so 25 seconds are enough.
    Frame(30 * 25);
    EXPECT_LE(second->remainingDistance(), engine::NavMeshAgent::kArrivalTolerance);
    // A leftover agent from the first level, or one spawned before its mesh was ready, would show
    // up as a warning here.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "NavMeshAgent"));
}

}  // namespace
