// Road blocks on a small map with two roads to the Core, a short one and a long loop: zombies
// already walking when a wall goes up on the short road take the loop and reach the Core by it,
// and when the wall comes down they use the short road again, also those already on the loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "content/Layers.h"
#include "content/combat/ZombieTemplates.h"
#include "content/map/MapBuilder.h"
#include "content/map/RoadBlockWall.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/combat/Enemy.h"
#include "game/map/RoadManager.h"
#include "tests/game/session/SessionFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

const Vector3 kSpawn{-20, 0, 0};
const Vector3 kCore{20, 0, 0};
// The loop runs north of the short road, along z = 20.
constexpr float kLoopNorth = 20.0f;

class RoadBlockScenarioTest : public sessiontest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        content::RegisterLayers();
        Enemy::isGameFinish = false;
        RoadManager::instance.Reset();

        content::RoadMapData map;
        map.name = "TwoRoads";
        map.groundSize = {60, 60};
        map.roads = {{kSpawn, kCore}, {kSpawn, {-20, 0, kLoopNorth}, {20, 0, kLoopNorth}, kCore}};
        map.spawnPoints = {kSpawn};
        map.core = kCore;
        content::PlaceRoadMap(map, 1e6f);

        // One block location, across the middle of the short road.
        GameObject* marker = GameObject::Create("BlockNode1");
        marker->SetTag("BlockNode1");
        marker->transform().SetPositionAndRotation({0, 0, 0}, engine::Euler(0, 90, 0));
        GameObject* holder = GameObject::Create("RoadManager");
        holder->SetActive(false);
        roads = holder->AddComponent<RoadManager>();
        roads->otoWallPrefab = &content::RoadBlockWall();
        roads->otoWallLocation = &GameObject::Create("Walls")->transform();
        roads->Nodes = {&marker->transform()};
        holder->SetActive(true);
        Frame();
    }

    // A zombie walking from the spawn point, with the farthest north it has been.
    struct Walker {
        Enemy* zombie;
        float farthestNorth = 0.0f;
    };

    static Walker Spawn() {
        GameObject* body = engine::Instantiate(content::NormalZombie(), kSpawn, engine::kIdentityRotation);
        return {body->GetComponent<Enemy>()};
    }
    void Track(Walker& walker) { walkers.push_back(&walker); }

    // Runs frames until `done` holds, at most `seconds` of game time, keeping every walker's
    // farthest north; returns whether it held.
    bool WalkUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 30.0) {
            if (done()) return true;
            Frame();
            for (Walker* walker : walkers)
                walker->farthestNorth = std::max(walker->farthestNorth, walker->zombie->transform().position().z);
        }
        return done();
    }
    bool WalkToTheCore(const Walker& walker) {
        return WalkUntil([&] { return walker.zombie->isAttacking; }, 120.0);
    }
    static float X(const Walker& walker) { return walker.zombie->transform().position().x; }
    static float Z(const Walker& walker) { return walker.zombie->transform().position().z; }

    std::vector<Walker*> walkers;
    RoadManager* roads = nullptr;
};

TEST_F(RoadBlockScenarioTest, AZombieOnTheShortRoadTakesTheLoopWhenAWallGoesUp) {
    Walker walker = Spawn();
    Track(walker);
    ASSERT_TRUE(WalkUntil([&] { return X(walker) > -12.0f; }, 30.0));
    ASSERT_LT(walker.farthestNorth, 2.0f) << "it set out on the short road";

    roads->SetBlock(1, 0, 0, 0);

    ASSERT_TRUE(WalkToTheCore(walker)) << "stuck at " << X(walker) << ", " << Z(walker);
    EXPECT_GT(walker.farthestNorth, kLoopNorth - 3.0f) << "it reached the Core by the loop";
}

TEST_F(RoadBlockScenarioTest, WhenTheWallComesDownZombiesUseTheShortRoadAgain) {
    roads->SetBlock(1, 0, 0, 0);
    Frame();
    Walker early = Spawn();
    Track(early);
    ASSERT_TRUE(WalkUntil([&] { return Z(early) > 4.0f; }, 30.0))
        << "with the wall up it heads for the loop";

    roads->SetBlock(0, 0, 0, 0);
    Walker late = Spawn();
    Track(late);

    ASSERT_TRUE(WalkToTheCore(early));
    EXPECT_LT(early.farthestNorth, kLoopNorth - 8.0f) << "it turned back to the short road";
    ASSERT_TRUE(WalkToTheCore(late));
    EXPECT_LT(late.farthestNorth, 2.0f) << "a zombie that sets out later walks the short road";
}

}  // namespace
