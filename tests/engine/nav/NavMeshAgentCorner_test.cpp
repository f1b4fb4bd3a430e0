// Slow walkers at a junction of four roads, coming in from the west and turning south.
// Avoidance could keep the leader dithering on the inner corner for ever, the one behind waiting
// on it; both must get round and reach the end.
#include <gtest/gtest.h>

#include "tests/engine/nav/NavTestScene.h"

namespace {

using engine::Vector3;

const Vector3 kEnd{0.0f, 0.0f, -38.0f};

// Roads from the west (turning in from the north at x = -14), the east and the north meet at
// (0, -14) and go south to the end.
engine::NavMeshGeometry Junction() {
    constexpr float w = navtest::kRoadWidth;
    engine::NavMeshGeometry g;
    g.AddRectangle({-7.0f, 0.0f, -14.0f}, 14.0f + w, w);
    g.AddRectangle({7.0f, 0.0f, -14.0f}, 14.0f + w, w);
    g.AddRectangle({0.0f, 0.0f, 14.0f}, w, 56.0f + w);
    g.AddRectangle({0.0f, 0.0f, -26.0f}, w, 24.0f + w);
    g.AddRectangle({-14.0f, 0.0f, -1.0f}, w, 26.0f + w);
    return g;
}

class NavMeshAgentCornerTest : public navtest::NavTest {
protected:
    // A walker as slow as a zombie under ice.
    engine::NavMeshAgent* SlowWalker(const char* name, const Vector3& at) {
        engine::NavMeshAgent* agent = SpawnAgent(name, at);
        agent->radius = 0.4f;
        agent->speed = 0.4f;
        agent->acceleration = 12.0f;
        agent->stoppingDistance = 1.0f;
        return agent;
    }
};

TEST_F(NavMeshAgentCornerTest, SlowWalkersGetRoundTheInnerCornerOfAJunction) {
    ASSERT_TRUE(nav().Build(Junction()));
    engine::NavMeshAgent* leader = SlowWalker("Leader", {-10.0f, 0.0f, -15.5f});
    engine::NavMeshAgent* follower = SlowWalker("Follower", {-11.0f, 0.0f, -12.5f});
    Frame();
    // Asked again every half second, as the zombies do.
    int frame = 0;
    const bool arrived = RunUntil(
        [&] {
            if (frame++ % 15 == 0) {
                leader->SetDestination(kEnd);
                follower->SetDestination(kEnd);
            }
            return leader->transform().position().z < -33.0f && follower->transform().position().z < -33.0f;
        },
        30 * 150);
    EXPECT_TRUE(arrived) << "leader at " << leader->transform().position().x << ", "
                         << leader->transform().position().z << "; follower at "
                         << follower->transform().position().x << ", " << follower->transform().position().z;
}

}  // namespace
