// Level 6's road blocks on the real map: a ring road with four crossings between the two spawn
// roads in the north and the Core's road in the south. Zombies already walking when the walls
// move take the crossing that is open, and a crossing is used again once its wall is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "content/Layers.h"
#include "content/combat/ZombieTemplates.h"
#include "content/map/CampaignLevels.h"
#include "content/scenes/BuildList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/combat/Enemy.h"
#include "game/combat/ShelterController.h"
#include "game/map/LevelDataProvider.h"
#include "game/map/LevelDataStorage.h"
#include "game/map/RoadManager.h"
#include "game/session/GameManager.h"
#include "tests/game/session/SessionFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kLevel = 6;

class LevelSixRoadBlocksTest : public sessiontest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        content::RegisterLayers();
        LevelDataProvider::Instance.Reset();
        RoadManager::instance.Reset();
        level = content::CampaignLevel(kLevel);
        ASSERT_NE(level, nullptr) << "level 6 is built in";
        engine::SceneManager::SetBuildList(content::MakeBuildList());
        GameObject::Create("Holder")->AddComponent<LevelDataStorage>();
        LevelDataStorage::Instance->SetLevel(kLevel);
        ASSERT_TRUE(engine->LoadSceneNow(content::kOperationScene));
        // The catalogue places the map half a second in, the camera hands its block spots to the
        // road manager a second in.
        Frame(45);
        ASSERT_NE(GameObject::FindWithTag("Core"), nullptr);
        roads = RoadManager::instance.Get();
        ASSERT_NE(roads, nullptr);
        ASSERT_EQ(roads->Nodes.size(), level->map.blockNodes.size());
        // The session is put aside: the walls move only when this test says so, and the Core
        // holds however many zombies reach it.
        Core::GameManager::Instance->gameObject().SetActive(false);
        ShelterController::instance->currentHealth = 1e9f;
        Enemy::isGameFinish = false;
    }
    void TearDown() override {
        LevelDataStorage::Instance.Reset();
        SessionTest::TearDown();
    }

    // A zombie walking from the first spawn point, with the farthest east and west it has been
    // since `Forget` was last called.
    struct Walker {
        Enemy* zombie;
        float west = 1e9f;
        float east = -1e9f;
        void Forget() { west = 1e9f, east = -1e9f; }
    };
    Walker Spawn() {
        GameObject* body = engine::Instantiate(content::NormalZombie(), level->map.spawnPoints.at(0), engine::kIdentityRotation);
        return {body->GetComponent<Enemy>()};
    }
    bool WalkUntil(std::vector<Walker*> walkers, const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 30.0) {
            if (done()) return true;
            Frame();
            for (Walker* walker : walkers) {
                const float x = walker->zombie->transform().position().x;
                walker->west = std::min(walker->west, x);
                walker->east = std::max(walker->east, x);
            }
        }
        return done();
    }
    bool WalkToTheCore(Walker& walker) {
        return WalkUntil({&walker}, [&] { return walker.zombie->isAttacking; }, 180.0);
    }
    static float X(const Walker& walker) { return walker.zombie->transform().position().x; }
    static float Z(const Walker& walker) { return walker.zombie->transform().position().z; }
    // The crossings stand at the block spots, from west to east: entries 0, 1, 3, 2.
    float Crossing(int entry) const { return level->map.blockNodes.at(entry).position.x; }

    const content::LevelFile* level = nullptr;
    RoadManager* roads = nullptr;
};

TEST_F(LevelSixRoadBlocksTest, ZombiesOnTheWayTakeTheCrossingThatStaysOpen) {
    // Before wave 1 only the eastern crossing is open.
    roads->SetBlock(1, 1, 0, 1);
    Walker walker = Spawn();
    ASSERT_TRUE(WalkUntil({&walker}, [&] { return X(walker) > Crossing(1) + 4.0f; }, 60.0))
        << "it heads east along the ring, at " << X(walker) << ", " << Z(walker);

    // Before wave 4 the walls move: only the western crossing is open.
    roads->SetBlock(0, 1, 1, 1);
    walker.Forget();
    ASSERT_TRUE(WalkToTheCore(walker)) << "stuck at " << X(walker) << ", " << Z(walker);
    EXPECT_LT(walker.west, Crossing(0) + 2.0f) << "it turned back and reached the Core by the western crossing";
}

TEST_F(LevelSixRoadBlocksTest, ACrossingIsUsedAgainWhenItsWallGoes) {
    roads->SetBlock(1, 1, 0, 1);
    Walker first = Spawn();
    ASSERT_TRUE(WalkToTheCore(first)) << "stuck at " << X(first) << ", " << Z(first);
    EXPECT_GT(first.east, Crossing(2) - 2.0f) << "with three walls up it takes the eastern crossing";

    roads->SetBlock(0, 0, 0, 0);
    Walker second = Spawn();
    ASSERT_TRUE(WalkToTheCore(second)) << "stuck at " << X(second) << ", " << Z(second);
    EXPECT_GT(second.west, Crossing(0) + 2.0f) << "the open way is the short one again";
    EXPECT_LT(second.east, Crossing(2) - 2.0f);
}

}  // namespace
