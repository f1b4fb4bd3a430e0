// The built-in player on a small map with two roads to the Core, a short one and a long loop to
// the north, a build node beside each and the real turret shop: it waits for the intro flight,
// builds only the turrets its strategy allows, only beside the zombies' current way, and moves a
// turret that a wall on the short road has left behind.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/Layers.h"
#include "content/building/BuildingContent.h"
#include "content/combat/TurretTemplates.h"
#include "content/map/MapBuilder.h"
#include "content/map/RoadBlockWall.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/building/Node.h"
#include "game/building/ShopController.h"
#include "game/camera/CameraController.h"
#include "game/combat/ShelterController.h"
#include "game/combat/Turret.h"
#include "game/hud/Notification.h"
#include "game/map/RoadManager.h"
#include "tests/game/session/SessionFixture.h"
#include "tests/support/CaseName.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Type = Turret::TurretType;

const Vector3 kSpawn{-20, 0, 0};
const Vector3 kCore{20, 0, 0};
// Beside the short road (5 from it, 25 from the loop) and beside the loop (the other way round).
const Vector3 kBesideTheShortRoad{0, 0, -5};
const Vector3 kBesideTheLoop{0, 0, 25};

turretBlueprint Record(Type type, int price) {
    turretBlueprint record;
    record.prefab_stage1 = &content::TurretTemplate(type, 0);
    record.upgradedPrefab_stage2 = &content::TurretTemplate(type, 1);
    record.upgradedPrefab_stage3 = &content::TurretTemplate(type, 2);
    record.cost_stage1 = price;
    record.cost_stage2 = price + 50;
    record.cost_stage3 = price + 100;
    return record;
}

class AutoPlayerMapTest : public sessiontest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        content::RegisterLayers();
        RoadManager::instance.Reset();
        CameraController::instance.Reset();
        ShopController::instance.Reset();
        AutoPlayer::instance.Reset();
        Turret::isGameFinish = false;
        Enemy::isGameFinish = false;
    }
    void TearDown() override {
        AutoPlayer::instance.Reset();
        SessionTest::TearDown();
    }

    // The map with the nodes at `nodes`, a campaign session of one wave, the shop, the node panel
    // and a camera looking down on it all; runs the scene's start.
    void PlaceMap(const std::vector<Vector3>& nodes, int turretLimit,
                  Core::GameType gameType = Core::GameType::Operation) {
        content::RoadMapData map;
        map.name = "TwoRoads";
        map.groundSize = {80, 80};
        map.roads = {{kSpawn, kCore}, {kSpawn, {-20, 0, 20}, {20, 0, 20}, kCore}};
        map.spawnPoints = {kSpawn};
        map.core = kCore;
        map.buildNodes = nodes;
        GameObject::Create("EnemyBox#100");
        GameObject::Create("TurretBox#100");
        GameObject::Create("Banner")->AddComponent<Notification>();
        session = MakeManager(turretLimit, gameType);
        PlaceRoadManager();
        content::PlaceBuildManager(content::PlaceNodePanel());
        content::PlaceTurretShop({Record(Type::MachineGun, 100), Record(Type::Laser, 100), Record(Type::QuadGun, 100),
                                  Record(Type::Rocket, 100), Record(Type::Slow, 100)});
        camera = PlaceCamera();
        content::PlaceRoadMap(map, 1e6f);
        Frame(40);  // the spawn points and the Core are found after 1 s
        PlayerStats::Money = 10000.0f;
    }

    static Core::GameManager* MakeManager(int turretLimit, Core::GameType gameType) {
        GameObject* holder = GameObject::Create("GameManager");
        auto* manager = holder->AddComponent<Core::GameManager>();
        manager->gameType = gameType;
        manager->waves = {MakeWave(1, 0, 1.0f)};
        manager->turretLimit = turretLimit;
        holder->AddComponent<PlayerStats>();
        return manager;
    }

    // One block location, across the middle of the short road.
    void PlaceRoadManager() {
        GameObject* marker = GameObject::Create("BlockNode1");
        marker->SetTag("BlockNode1");  // the camera hands the tagged markers to the road manager
        marker->transform().SetPositionAndRotation({0, 0, 0}, engine::Euler(0, 90, 0));
        GameObject* holder = GameObject::Create("RoadManager");
        holder->SetActive(false);
        roads = holder->AddComponent<RoadManager>();
        roads->otoWallPrefab = &content::RoadBlockWall();
        roads->otoWallLocation = &GameObject::Create("Walls")->transform();
        roads->Nodes = {&marker->transform()};
        holder->SetActive(true);
    }

    static CameraController* PlaceCamera() {
        GameObject* object = GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->transform().SetPosition({0, 80, -1});
        object->transform().LookAt({0, 0, 8});
        object->AddComponent<engine::Camera>()->fieldOfView = 60.0f;
        auto* controller = object->AddComponent<CameraController>();
        controller->isfirstRun = false;
        return controller;
    }

    static AutoPlayer* StartPlayer(AutoPlayStrategy strategy) {
        auto* player = GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
        player->strategy = strategy;
        return player;
    }

    static Node* NodeAt(const Vector3& place) {
        for (Node* node : GameObject::FindObjectsOfType<Node>())
            if (engine::Distance(node->transform().position(), place) < 0.1f) return node;
        return nullptr;
    }

    // The types of the turrets standing.
    static std::multiset<std::string> TypesStanding() {
        std::multiset<std::string> types;
        for (Node* node : GameObject::FindObjectsOfType<Node>())
            if (node->turret) types.emplace(Turret::NameOf(node->turret->GetComponent<Turret>()->selectedTurretType));
        return types;
    }

    Core::GameManager* session = nullptr;
    RoadManager* roads = nullptr;
    CameraController* camera = nullptr;
};

// ---- the intro flight and the roads ---------------------------------------------------------

TEST_F(AutoPlayerMapTest, WaitsWhileTheIntroFlightRuns) {
    PlaceMap({kBesideTheShortRoad}, 3);
    camera->SetEnabled(false);  // the flight stands still until the test ends it
    camera->isfirstRun = true;
    StartPlayer(AutoPlayStrategy::Full);
    Frame(90);
    EXPECT_FALSE(NodeAt(kBesideTheShortRoad)->turret);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "autoplay: build")) << "it plans nothing during the flight";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "autoplay: wait while the intro flight runs"));
    camera->isfirstRun = false;
    Frame(60);
    EXPECT_TRUE(NodeAt(kBesideTheShortRoad)->turret);
}

TEST_F(AutoPlayerMapTest, BuildsBesideTheZombiesWayAndMovesATurretAWallHasLeftBehind) {
    PlaceMap({kBesideTheShortRoad, kBesideTheLoop}, 3);
    AutoPlayer* player = StartPlayer(AutoPlayStrategy::Basic);
    Frame(90);
    ASSERT_TRUE(NodeAt(kBesideTheShortRoad)->turret);
    EXPECT_FALSE(NodeAt(kBesideTheLoop)->turret) << "no zombie walks the loop while the short road is open";

    roads->SetBlock(1, 0, 0, 0);
    Frame(90);
    EXPECT_FALSE(NodeAt(kBesideTheShortRoad)->turret) << "the wall leaves it far from every zombie";
    EXPECT_TRUE(NodeAt(kBesideTheLoop)->turret);
    EXPECT_EQ(player->turretsMoved, 1);
    EXPECT_EQ(session->turretCount, 1);
}

// ---- strategies ------------------------------------------------------------------------------

struct StrategyCase {
    AutoPlayStrategy strategy;
    Core::GameType gameType;
    std::multiset<std::string> types;  // the turrets standing once the slots are full
};

class AutoPlayerStrategyTest : public AutoPlayerMapTest, public ::testing::WithParamInterface<StrategyCase> {};

TEST_P(AutoPlayerStrategyTest, BuildsOnlyTheTurretsItsStrategyAllows) {
    PlaceMap({{-10, 0, -5}, {-5, 0, -5}, {0, 0, -5}, {5, 0, -5}, {10, 0, -5}}, 3, GetParam().gameType);
    AutoPlayer* player = StartPlayer(GetParam().strategy);
    Frame(150);
    EXPECT_EQ(TypesStanding(), GetParam().types);
    const int expected = static_cast<int>(GetParam().types.size());
    EXPECT_EQ(session->turretCount, expected);
    int built = 0;
    for (const auto& [type, count] : player->built) built += count;
    EXPECT_EQ(built, expected);
}

// Survival sells slots, so ice joins fire early; a campaign level's slots are all there are, so
// the damage dealers come first.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoPlayerStrategyTest,
    ::testing::Values(
        StrategyCase{AutoPlayStrategy::Basic, Core::GameType::Operation, {"MachineGun", "MachineGun", "MachineGun"}},
        StrategyCase{AutoPlayStrategy::Basic, Core::GameType::Survival, {"MachineGun", "MachineGun", "MachineGun"}},
        StrategyCase{AutoPlayStrategy::Full, Core::GameType::Operation, {"MachineGun", "Laser", "QuadGun"}},
        StrategyCase{AutoPlayStrategy::Full, Core::GameType::Survival, {"MachineGun", "Slow", "Laser"}},
        StrategyCase{AutoPlayStrategy::Idle, Core::GameType::Operation, {}},
        StrategyCase{AutoPlayStrategy::Idle, Core::GameType::Survival, {}}),
    [](const auto& info) {
        const bool survival = info.param.gameType == Core::GameType::Survival;
        return testsupport::CaseName(StrategyName(info.param.strategy), survival ? "Survival" : "Campaign");
    });

}  // namespace
