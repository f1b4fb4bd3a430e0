// Agents walking the crowd: arriving, time scale, switching off, speed, teleports, crowd growth and
// bad values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/nav/NavTestScene.h"
#include "tests/support/CaseName.h"

namespace {

using engine::LogLevel;
using engine::NavMeshAgent;
using engine::Vector3;

// Straight across, kStart to kEnd is about 42.4 units; along the middle of the two legs it is 60.
// Remaining distances between the two show that the path follows the road.
const Vector3 kStart{0, 0, 0};
const Vector3 kEnd{30, 0, 30};

class NavMeshAgentTest : public navtest::NavTest {
protected:
    // The base set-up has to run first, as it makes the engine that nav() belongs to. A failed
    // build ends the test here, before a walker is spawned on nothing.
    void SetUp() override {
        NavTest::SetUp();
        ASSERT_TRUE(nav().Build(navtest::LRoad()));
    }

    // Spawns a walker and asks for kEnd. The path is still pending on return, so a test that needs
    // one runs some frames first. The check is EXPECT rather than ASSERT because gtest's ASSERT
    // macros return without a value and cannot be used in a function that returns one.
    NavMeshAgent* Walker(const Vector3& from = kStart) {
        NavMeshAgent* agent = SpawnAgent("Walker", from);
        EXPECT_TRUE(agent->SetDestination(kEnd));
        return agent;
    }
};

// One way of stopping at kEnd. The final remaining distance must lie between closestStop and the
// stopping distance, or the arrival tolerance if that is larger.
struct ArrivalCase {
    float stoppingDistance;
    bool autoBraking;
    float closestStop;  // braking should not stop much short of the stopping distance
};

class NavMeshAgentArrivalTest : public NavMeshAgentTest, public ::testing::WithParamInterface<ArrivalCase> {};

// Follows one walk from request to standstill: path pending, path found, first leg, second leg,
// stop. The settings are made before SetDestination so that they hold for the whole walk.
TEST_P(NavMeshAgentArrivalTest, WalksTheLRoadAndStopsWithinItsStoppingDistance) {
    const ArrivalCase c = GetParam();
    NavMeshAgent* agent = SpawnAgent("Walker", kStart);
    agent->stoppingDistance = c.stoppingDistance;
    agent->autoBraking = c.autoBraking;
    ASSERT_TRUE(agent->SetDestination(kEnd));
    EXPECT_TRUE(agent->pathPending());
    // Until the path is found there is no length to report, so the distance is infinite. Code that
    // compares it with a stopping distance therefore cannot take a pending path for an arrival.
    EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity());

    Frame(2);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(agent->pathStatus(), engine::NavMeshPathStatus::Complete);
    EXPECT_GT(agent->remainingDistance(), 50.0f);  // along the corner, not straight across (42)

    Frame(30);
    EXPECT_GT(agent->transform().forward().x, 0.95f);  // turned to walk east along the first leg
    // 25 seconds at 30 frames a second. A path of under 60 units takes about 17 seconds at speed
    // 3.5, which leaves time for braking and settling.
    Frame(30 * 25);
    // With a stopping distance of 0 the limit is the arrival tolerance, as an agent is not
    // expected to end exactly on the point.
    const float allowed = std::max(c.stoppingDistance, NavMeshAgent::kArrivalTolerance);
    EXPECT_LE(agent->remainingDistance(), allowed);
    EXPECT_GE(agent->remainingDistance(), c.closestStop);
    // The hundredth on top allows for the straight distance to kEnd and the agent's own remaining
    // distance being measured differently.
    EXPECT_LE(engine::Distance(agent->transform().position(), kEnd), allowed + 0.01f);
    EXPECT_LT(glm::length(agent->velocity()), 0.01f);
    EXPECT_GT(agent->transform().forward().z, 0.95f);  // and north up the second
    // Arriving does not drop the path; the agent stands with it until it is reset or replaced.
    EXPECT_TRUE(agent->hasPath());
}

// With braking, a stopping distance of 1.5 must leave the agent at least 1.2 away. Without braking
// it may coast further in, so its lower bound is 0.
INSTANTIATE_TEST_SUITE_P(Cases, NavMeshAgentArrivalTest,
                         ::testing::Values(ArrivalCase{0.0f, true, 0.0f}, ArrivalCase{1.5f, true, 1.2f},
                                           ArrivalCase{1.5f, false, 0.0f}),
                         [](const auto& info) {
                             return testsupport::CaseName("Stop", info.param.stoppingDistance,
                                                          info.param.autoBraking ? "WithBraking" : "WithoutBraking");
                         });

// Walks the same second at three time scales, one walker after the other, and compares the
// distances. At scale 0 the distance must be exactly 0 and the path request must still be waiting.
TEST_F(NavMeshAgentTest, MovesByTheScaledFrameTimeSoFollowsTheTimeScale) {
    std::vector<float> walked;
    for (float scale : {0.0f, 1.0f, 1.9f}) {
        NavMeshAgent* agent = Walker();
        // Measured from where the agent stands after spawning, not from kStart, so that a shift
        // made in placing it on the mesh would not count as walking.
        const Vector3 placed = agent->transform().position();
        engine::Time::SetTimeScale(scale);
        Frame(30);
        walked.push_back(engine::Distance(agent->transform().position(), placed));
        if (scale == 0.0f) {
            EXPECT_TRUE(agent->pathPending());  // no update has run to find it
        }
        // Removed at once, so that the next walker starts from the same spot with nobody there to
        // avoid.
        engine::Object::DestroyImmediate(&agent->gameObject());
    }
    EXPECT_EQ(walked[0], 0.0f);
    EXPECT_GT(walked[1], 1.0f);
    // The bound of 1.5 is well under the 1.9 of the time scale, so the test does not depend on how
    // long getting up to speed takes.
    EXPECT_GT(walked[2], walked[1] * 1.5f);
}

// One frame of a given length and time scale. The scaled time is the product of the two, and
// crowdSteps is how many crowd updates it must be split into.
struct FrameCase {
    const char* name;
    float frameSeconds;
    float timeScale;
    int crowdSteps;  // a frame is walked in steps of at most NavMesh::kMaxUpdateSeconds
};

class NavMeshAgentFrameTest : public NavMeshAgentTest, public ::testing::WithParamInterface<FrameCase> {};

// Gets a walker up to speed, then runs a single frame and checks both the number of steps and the
// distance. Splitting a long frame must not lose or repeat time: 0.25 s in three steps still has
// to cover 3.5 * 0.25 = 0.875 units.
TEST_P(NavMeshAgentFrameTest, WalksOnceAFrameByTheFramesScaledTime) {
    NavMeshAgent* agent = Walker();
    Frame(30);  // up to full speed on the first straight
    // The distance check below multiplies speed by time, which holds only for an agent that has
    // finished accelerating and is not yet near the corner.
    ASSERT_NEAR(glm::length(agent->velocity()), agent->speed, 0.05f);
    const Vector3 before = agent->transform().position();
    // The step counter runs on from the frames above, so the test compares the difference.
    const std::uint64_t stepsBefore = nav().stepCount();
    engine->clock().SetTimeScale(GetParam().timeScale);
    engine->Frame(GetParam().frameSeconds);
    EXPECT_EQ(nav().stepCount() - stepsBefore, static_cast<std::uint64_t>(GetParam().crowdSteps));
    const float walked = engine::Distance(agent->transform().position(), before);
    EXPECT_NEAR(walked, agent->speed * GetParam().frameSeconds * GetParam().timeScale, 0.02f);
}

// Scaled times are 0.033, 0, 0.1, 0.133 and 0.25 seconds. Up to 0.1 fits in one step, 0.133 needs
// two and 0.25 needs three, so these cases have to change if kMaxUpdateSeconds does.
INSTANTIATE_TEST_SUITE_P(Cases, NavMeshAgentFrameTest,
                         ::testing::Values(FrameCase{"ThirtiethOfASecond", 1.0f / 30.0f, 1.0f, 1},
                                           FrameCase{"Paused", 1.0f / 30.0f, 0.0f, 0},
                                           FrameCase{"ThreeTimesAsFast", 1.0f / 30.0f, 3.0f, 1},
                                           FrameCase{"FourTimesAsFast", 1.0f / 30.0f, 4.0f, 2},
                                           FrameCase{"SlowFrame", 0.25f, 1.0f, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class SwitchOff { Component, Object };

class NavMeshAgentSwitchOffTest : public NavMeshAgentTest, public ::testing::WithParamInterface<SwitchOff> {};

// Disabling the component and deactivating its object must have the same effect: the agent leaves
// the crowd at once, stays put, and returns to the mesh with its path gone.
TEST_P(NavMeshAgentSwitchOffTest, LeavesTheCrowdWhereItStandsAndComesBackWithoutAPath) {
    NavMeshAgent* agent = Walker();
    Frame(30);
    const Vector3 stoppedAt = agent->transform().position();
    // Makes sure that it was really walking; otherwise standing still after the switch would prove
    // nothing.
    ASSERT_GT(stoppedAt.x, 1.0f);
    auto setOn = [&](bool on) {
        if (GetParam() == SwitchOff::Component) {
            agent->SetEnabled(on);
        } else {
            agent->gameObject().SetActive(on);
        }
    };

    setOn(false);
    // Checked before a frame has run: being off the mesh and having no velocity must not wait for
    // the next update.
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(agent->velocity(), Vector3(0.0f));
    Frame(30);
    EXPECT_EQ(agent->transform().position(), stoppedAt);
    EXPECT_EQ(nav().agentCount(), 0);

    setOn(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    Frame(10);
    // Coming back may set the agent on the mesh again with a tiny shift, so this allows a
    // hundredth where the check while switched off is exact.
    EXPECT_LT(engine::Distance(agent->transform().position(), stoppedAt), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, NavMeshAgentSwitchOffTest, ::testing::Values(SwitchOff::Component, SwitchOff::Object),
                         [](const auto& info) {
                             return info.param == SwitchOff::Component ? "ComponentDisabled" : "ObjectDeactivated";
                         });

// Compares two ways of halting. Speed 0 takes the velocity away in one update, while SetIsStopped
// slows the agent by its acceleration and keeps the path for later. The walkers start 10 units
// apart so that neither has to avoid the other.
TEST_F(NavMeshAgentTest, ZeroSpeedHoldsAtOnceWhileStoppingBrakesOverTheAcceleration) {
    NavMeshAgent* idle = Walker({0, 0, 0});
    NavMeshAgent* stopped = Walker({10, 0, 0});
    Frame(30);
    ASSERT_NEAR(glm::length(stopped->velocity()), 3.5f, 0.05f);

    idle->speed = 0.0f;
    stopped->SetIsStopped(true);
    engine->Frame(0.02f);  // one update of 0.02 s
    EXPECT_EQ(glm::length(idle->velocity()), 0.0f);
    // One update of 0.02 s at acceleration 8 takes off 0.16, so about 3.34 is left. The remaining
    // speed is gone after roughly 0.42 s, well within the 30 frames that follow.
    EXPECT_NEAR(glm::length(stopped->velocity()), 3.5f - 8.0f * 0.02f, 0.05f);
    Frame(30);
    EXPECT_EQ(glm::length(stopped->velocity()), 0.0f);
    EXPECT_TRUE(stopped->hasPath());

    const Vector3 heldAt = stopped->transform().position();
    // No new SetDestination is needed: the kept path is taken up again once the flag is cleared.
    stopped->SetIsStopped(false);
    Frame(20);
    EXPECT_GT(engine::Distance(stopped->transform().position(), heldAt), 1.0f);
}

// One jump in mid-walk. If movesThere is false, the agent must still be where it was before the
// jump.
struct MoveCase {
    const char* name;
    bool byWarp;         // Warp() rather than moving the transform
    Vector3 target;
    bool staysOnMesh;
    bool movesThere;
};

class NavMeshAgentMoveTest : public NavMeshAgentTest, public ::testing::WithParamInterface<MoveCase> {};

// Moves a walking agent by its transform or by Warp and checks that it carries on to its old
// destination. A warp to a point off the mesh returns false, logs a warning and leaves the agent
// on the road where it stood.
TEST_P(NavMeshAgentMoveTest, MovedByCodeOrWarpedItGoesOnFromThere) {
    const MoveCase c = GetParam();
    NavMeshAgent* agent = Walker();
    Frame(15);
    const Vector3 before = agent->transform().position();
    if (c.byWarp) {
        EXPECT_EQ(agent->Warp(c.target), c.movesThere);
    } else {
        agent->transform().SetPosition(c.target);
    }
    Frame(1);
    EXPECT_EQ(agent->isOnNavMesh(), c.staysOnMesh);
    const Vector3 expected = c.movesThere ? c.target : before;
    // The agent goes on walking in the frame after the move, about 3.5 / 30 = 0.12 units, so the
    // check allows 0.3 instead of an exact match.
    EXPECT_LT(engine::Distance(agent->transform().position(), expected), 0.3f);
    EXPECT_EQ(log.Contains(LogLevel::Warning, "Walker"), !c.movesThere);
    if (c.movesThere) {
        // From (30,0,20) the rest of the walk is 10 units: three seconds and the slow last metre.
        Frame(30 * 5);
        EXPECT_LE(agent->remainingDistance(), NavMeshAgent::kArrivalTolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NavMeshAgentMoveTest,
                         ::testing::Values(MoveCase{"TransformOnRoad", false, {30, 0, 20}, true, true},
                                           MoveCase{"WarpOnRoad", true, {30, 0, 20}, true, true},
                                           MoveCase{"WarpOffRoad", true, {100, 0, 100}, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike a refused warp, a transform set off the mesh is left as the code set it. The agent drops
// off the mesh, is not walked, and picks its old destination up again once it is moved back onto
// the road.
TEST_F(NavMeshAgentTest, MovedOffTheRoadByCodeItStaysThereUntilMovedBack) {
    NavMeshAgent* agent = Walker();
    Frame(15);
    agent->transform().SetPosition({100, 0, 100});
    Frame(10);
    EXPECT_EQ(agent->transform().position(), Vector3(100, 0, 100));
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Walker'"));
    agent->transform().SetPosition({30, 0, 25});
    // From (30, 0, 25) there are 5 units left to kEnd, about a second and a half of walking. No
    // destination is asked for again, so the old one must have survived the time off the mesh.
    Frame(30 * 4);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_LE(agent->remainingDistance(), NavMeshAgent::kArrivalTolerance);
}

// Spawns 1024 standers beside one walker, one agent more than the crowd first holds. Growing must
// carry the walker's place and path over, not only make room.
TEST_F(NavMeshAgentTest, AFullCrowdGrowsAndKeepsTheWalkersGoing) {
    NavMeshAgent* walker = Walker();
    Frame(10);
    const Vector3 walkedTo = walker->transform().position();
    std::vector<NavMeshAgent*> standers;
    // The standers are 0.02 apart on the second leg, from z = 5.02 to about 25.5, away from the
    // walker, which is still at the beginning of the first.
    for (int i = 1; i <= engine::NavCrowd::kInitialCapacity; ++i)
        standers.push_back(SpawnAgent("Stander", {30.0f, 0.0f, 5.0f + 0.02f * static_cast<float>(i)}));

    EXPECT_EQ(nav().crowdCapacity(), 2 * engine::NavCrowd::kInitialCapacity);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "grew from 1024 to 2048"));
    EXPECT_TRUE(standers.back()->isOnNavMesh());
    EXPECT_TRUE(walker->hasPath());
    Frame(2);
    EXPECT_GT(walker->transform().position().x, walkedTo.x);
    EXPECT_EQ(nav().agentCount(), engine::NavCrowd::kInitialCapacity + 1);
}

// Repeating a destination must not throw the path away, so callers may ask again as often as they
// like. A point one unit off counts as a new destination and starts a new search.
TEST_F(NavMeshAgentTest, AskingForTheSameDestinationAgainKeepsThePath) {
    NavMeshAgent* agent = Walker();
    Frame(2);
    ASSERT_TRUE(agent->hasPath());
    EXPECT_TRUE(agent->SetDestination(kEnd));
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->SetDestination({30, 0, 29}));
    EXPECT_TRUE(agent->pathPending());
}

// One bad value, in the agent's settings or the destination. accepted is what SetDestination
// returns; moves is whether the agent walks all the same.
struct BadCase {
    const char* name;
    void (*prepare)(NavMeshAgent&);
    Vector3 destination;
    bool accepted;
    bool moves;
};

class NavMeshAgentBadInputTest : public NavMeshAgentTest, public ::testing::WithParamInterface<BadCase> {};

// Asks twice and runs 30 frames, yet expects exactly one warning naming the agent, so a bad value
// does not fill the log frame after frame.
TEST_P(NavMeshAgentBadInputTest, IsLoggedOnceAndHarmless) {
    const BadCase c = GetParam();
    NavMeshAgent* agent = SpawnAgent("Odd", kStart);
    c.prepare(*agent);
    EXPECT_EQ(agent->SetDestination(c.destination), c.accepted);
    agent->SetDestination(c.destination);
    Frame(30);
    EXPECT_EQ(engine::Distance(agent->transform().position(), kStart) > 1.0f, c.moves);
    int warnings = 0;
    for (const auto& line : log.Lines()) warnings += line.level == LogLevel::Warning && line.message.find("'Odd'") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    if (!c.accepted) {
        EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity());
    }
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A bad destination is refused. A negative speed still lets the destination be accepted but holds
// the agent still, while a radius that is not a number does not keep it from walking. The lambdas
// capture nothing, which lets them convert to the plain function pointer in BadCase.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshAgentBadInputTest,
    ::testing::Values(BadCase{"DestinationOffTheRoad", [](NavMeshAgent&) {}, {100, 0, 100}, false, false},
                      BadCase{"DestinationNotANumber", [](NavMeshAgent&) {}, {kNaN, 0, 0}, false, false},
                      BadCase{"NegativeSpeed", [](NavMeshAgent& a) { a.speed = -2.0f; }, kEnd, true, false},
                      BadCase{"BadRadius", [](NavMeshAgent& a) { a.radius = kNaN; }, kEnd, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Clears the mesh that SetUp built, so the agent is spawned with nothing to stand on. It must wait
// where it was put and refuse destinations.
TEST_F(NavMeshAgentTest, WithoutAMeshItWaitsOffItAndIsPlacedWhenOneIsBuilt) {
    nav().Clear();
    NavMeshAgent* agent = SpawnAgent("Early", {10, 0, 0});
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination(kEnd));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Early'"));
    Frame(5);
    EXPECT_EQ(agent->transform().position(), Vector3(10, 0, 0));

    ASSERT_TRUE(nav().Build(navtest::LRoad()));
    // No frame has run since the build: Build itself places the waiting agents, so a destination
    // can be set straight after it.
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->SetDestination(kEnd));
    Frame(30);
    EXPECT_GT(agent->transform().position().x, 11.0f);
}

// The path goes at once but the speed does not: right after the reset the agent still moves at
// over 3, then brakes to 0 within the next second. With no path left, its destination reads as its
// own position.
TEST_F(NavMeshAgentTest, ResetPathDropsThePathAndBrakesToAStandstill) {
    NavMeshAgent* agent = Walker();
    Frame(30);
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity());
    EXPECT_GT(glm::length(agent->velocity()), 3.0f);
    Frame(30);
    EXPECT_EQ(glm::length(agent->velocity()), 0.0f);
    EXPECT_EQ(agent->destination(), agent->transform().position());
}

// The island spans x = 55 to 65 with a gap before it. The request is still accepted; the agent
// walks to the place on its own road nearest to the island and stops there.
TEST_F(NavMeshAgentTest, AnUnreachableDestinationGivesAPartialPathToTheNearestPlace) {
    engine::NavMeshGeometry roads = navtest::LRoad();
    roads.AddRectangle({60, 0, 0}, 10, navtest::kRoadWidth);  // an island no road leads to
    ASSERT_TRUE(nav().Build(roads));
    NavMeshAgent* agent = SpawnAgent("Walker", kStart);
    ASSERT_TRUE(agent->SetDestination({60, 0, 0}));
    Frame(2);
    EXPECT_EQ(agent->pathStatus(), engine::NavMeshPathStatus::Partial);
    Frame(30 * 12);
    // The remaining distance is measured to the end of the partial path, so it reaches the
    // tolerance although the island is still far off. Callers who need to know whether the goal
    // was reached must look at pathStatus.
    EXPECT_LE(agent->remainingDistance(), NavMeshAgent::kArrivalTolerance);
    EXPECT_GT(agent->transform().position().x, 31.0f);  // the end of the road facing the island
    EXPECT_LT(glm::length(agent->velocity()), 0.01f);
}

}  // namespace
