// A whole small campaign session on a real map: zombies walk the roads to the Core; killed by test
// damage the level is won, left alone they destroy the Core.
#include <gtest/gtest.h>

#include "content/Layers.h"
#include "content/combat/ZombieTemplates.h"
#include "content/map/MapBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/combat/ShelterController.h"
#include "tests/game/session/SessionFixture.h"

namespace {

using Core::GameManager;

class OperationScenarioTest : public sessiontest::SessionTest {
protected:
    GameManager* BuildLevel() {
        content::RegisterLayers();
        content::RoadMapData map;
        map.name = "Scenario";
        map.groundSize = {60, 60};
        map.roads = {{{-20, 0, 20}, {-20, 0, -5}, {10, 0, -5}}, {{20, 0, 20}, {20, 0, -5}, {10, 0, -5}}};
        map.spawnPoints = {{-20, 0, 20}, {20, 0, 20}};
        map.core = {10, 0, -5};
        content::PlaceRoadMap(map, 60.0f);
        Wave wave;
        wave.enemy = {&content::NormalZombie()};
        wave.count = 3;
        wave.rate = 1.0f;
        GameManager* manager = MakeSession(Core::GameType::Operation, {wave, wave, wave}, 0);
        manager->timeBetweenWaves = 2.0f;
        return manager;
    }

    // Plays until the session ends or time runs out; `damagePerFrame` hurts every living zombie.
    void Play(GameManager* manager, float damagePerFrame, double seconds) {
        for (double t = 0; t < seconds && !GameManager::GameIsOver; t += 1.0 / 30.0) {
            Frame();
            manager->isGameStart = true;  // the player presses start-wave whenever it is offered
            if (damagePerFrame > 0.0f)
                for (Enemy* zombie : LivingZombies()) zombie->TakeDamage(damagePerFrame, "Fire");
        }
    }
};

TEST_F(OperationScenarioTest, KillingEveryWaveWinsTheLevel) {
    GameManager* manager = BuildLevel();
    Play(manager, 1.5f, 600.0);
    ASSERT_TRUE(GameManager::GameIsOver);
    EXPECT_FALSE(manager->isGameWin) << "victory handled";
    EXPECT_TRUE(manager->isGameOver) << "no defeat";
    EXPECT_EQ(manager->waveNumber, 3);
    EXPECT_EQ(PlayerStats::Rounds, 3);
    EXPECT_FLOAT_EQ(PlayerStats::Money, 300.0f + 9 * 25.0f);
    EXPECT_GT(ShelterController::instance->currentHealth, 0.0f);
}

TEST_F(OperationScenarioTest, ZombiesLeftAloneDestroyTheCore) {
    GameManager* manager = BuildLevel();
    Play(manager, 0.0f, 600.0);
    ASSERT_TRUE(GameManager::GameIsOver);
    EXPECT_FALSE(manager->isGameOver) << "defeat handled";
    EXPECT_TRUE(ShelterController::instance->isDestroy);
    EXPECT_EQ(PlayerStats::Rounds, 1) << "lost during the first wave";
    // Every zombie stands still once the Core is gone.
    Frame(30);
    for (Enemy* zombie : LivingZombies()) EXPECT_EQ(zombie->agent->speed, 0.0f);
}

}  // namespace
