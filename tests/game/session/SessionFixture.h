// A bare game scene for session tests: the session manager, the money holder, the enemy
// container and spawn points, with zombies that are only an Enemy (no body, no agent), so waves
// can be played fast and inspected.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraController.h"
#include "game/combat/Enemy.h"
#include "game/map/LevelDataStorage.h"
#include "game/map/RoadManager.h"
#include "game/session/GameManager.h"
#include "game/session/Level_Info.h"
#include "game/session/PlayerStats.h"
#include "tests/game/GameFixture.h"

namespace sessiontest {

// What each spawned zombie looked like when it first ran.
struct Spawn {
    char kind;  // 'N' normal, 'B' big
    double time;
    float maxHealth;
    float startSpeed;
    float killValue;
    // The spawn point it came from: points stand 10 apart along x, point i at x = 10 i.
    int point;
};

inline std::vector<Spawn> spawns;

class SpawnProbe : public engine::Component {
public:
    char kind = 'N';

protected:
    void Start() override {
        const Enemy* enemy = GetComponent<Enemy>();
        const int point = static_cast<int>(std::lround(transform().position().x / 10.0f));
        spawns.push_back({kind, engine::Time::timeAsDouble(), enemy->MaxHealth, enemy->startSpeed, enemy->killValue,
                          point});
    }
};

inline const engine::Template& ProbeZombie(char kind) {
    static const engine::Template normal("N", [](engine::GameObject& root) {
        root.AddComponent<Enemy>()->MaxHealth = 100.0f;
        root.AddComponent<SpawnProbe>()->kind = 'N';
    });
    static const engine::Template big("B", [](engine::GameObject& root) {
        root.AddComponent<Enemy>()->MaxHealth = 400.0f;
        root.AddComponent<SpawnProbe>()->kind = 'B';
    });
    return kind == 'B' ? big : normal;
}

class SessionTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Core::GameManager::GameIsOver = false;  // static session state outlives a test's scene
        // The scene singletons the session looks up, and the level selection that outlives scenes.
        CameraController::instance.Reset();
        RoadManager::instance.Reset();
        Level_Info::instance.Reset();
        LevelDataStorage::Instance.Reset();
        spawns.clear();
    }

    // The game camera with its controller. With `intro` its intro flight runs as in a campaign
    // level (with no map markers it ends a few seconds in); without, it is the player's at once.
    static CameraController* MakeCamera(bool intro) {
        engine::GameObject* object = engine::GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->AddComponent<engine::Camera>();
        auto* controller = object->AddComponent<CameraController>();
        controller->isfirstRun = intro;
        return controller;
    }

    // A session scene with `spawnPoints` spawn points; the manager starts on the next frame.
    Core::GameManager* MakeSession(Core::GameType type, std::vector<Wave> waves, int spawnPoints = 2) {
        engine::GameObject::Create("EnemyBox#100");
        for (int i = 0; i < spawnPoints; ++i) {
            engine::GameObject* point = engine::GameObject::Create("Spawn" + std::to_string(i));
            point->SetTag("Respawn");
            point->transform().SetPosition({static_cast<float>(i) * 10.0f, 0.0f, 0.0f});
        }
        engine::GameObject* holder = engine::GameObject::Create("GameManager");
        auto* manager = holder->AddComponent<Core::GameManager>();
        manager->gameType = type;
        manager->waves = std::move(waves);
        holder->AddComponent<PlayerStats>();
        return manager;
    }

    static Wave MakeWave(int count, int bigCount, float rate) {
        Wave wave;
        wave.enemy = {&ProbeZombie('N')};
        wave.BigEnemy = {&ProbeZombie('B')};
        wave.count = count;
        wave.bigCount = bigCount;
        wave.rate = rate;
        return wave;
    }

    // Every zombie alive in the container.
    static std::vector<Enemy*> LivingZombies() {
        std::vector<Enemy*> living;
        for (Enemy* enemy : engine::GameObject::FindObjectsOfType<Enemy>())
            if (!enemy->isDead) living.push_back(enemy);
        return living;
    }
    static void KillAll() {
        for (Enemy* enemy : LivingZombies()) enemy->TakeDamage(1e6f, "Fire");
    }

    static std::string SpawnOrder() {
        std::string order;
        for (const Spawn& s : spawns) order += s.kind;
        return order;
    }
};

}  // namespace sessiontest
