// Building a survival scene.
#include "content/scenes/SurvivalScene.h"

#include "content/combat/ZombieTemplates.h"
#include "content/data/EmbeddedData.h"
#include "content/hud/HudContent.h"
#include "content/map/MapBuilder.h"
#include "content/map/RoadMapData.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/session/GameManager.h"
#include "game/session/Level_Info.h"
#include "game/session/PlayerStats.h"

namespace content {
namespace {

using engine::GameObject;

constexpr float kSurvivalCoreHealth = 200.0f;
constexpr int kSurvivalStartMoney = 300;

void PlaceCamera(const RoadMapData& map) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    const float reach = std::max(map.groundSize.x, map.groundSize.y);
    camera->transform().SetPosition({0.0f, reach * 0.75f, -reach * 0.62f});
    camera->transform().LookAt({0.0f, 0.0f, -reach * 0.05f});
    auto* lens = camera->AddComponent<engine::Camera>();
    lens->fieldOfView = 50.0f;
    lens->farClipPlane = reach * 4.0f;
    camera->AddComponent<engine::AudioListener>();
}

Wave SurvivalWave() {
    Wave wave;
    wave.enemy = {&NormalZombie()};
    wave.BigEnemy = {&BigZombie()};
    wave.count = 5;
    wave.bigCount = 1;
    wave.rate = 2.0f;
    return wave;
}

void PlaceSession() {
    GameObject* session = GameObject::Create("GameManager");
    auto* manager = session->AddComponent<Core::GameManager>();
    manager->gameType = Core::GameType::Survival;
    manager->waves = {SurvivalWave()};
    manager->timeBetweenWaves = 5.0f;
    manager->turretLimit = 3;
    session->AddComponent<PlayerStats>()->startMoney = kSurvivalStartMoney;
    GameObject::Create("LevelInfo")->AddComponent<Level_Info>()->levelInfoText =
        "Survival - hold the Core as long as you can";
    GameObject::Create("EnemyBox#100");
}

}  // namespace

void BuildSurvivalScene(const std::string& mapFile) {
    const auto text = EmbeddedData(mapFile);
    if (!text) {
        engine::Log::Error("Map file '" + mapFile + "' is not part of this build.");
        return;
    }
    const auto map = ParseRoadMap(*text, mapFile);
    if (!map) return;
    PlaceCamera(*map);
    PlaceNotifications();
    PlaceDamagePopUps();
    PlaceSession();
    PlaceRoadMap(*map, kSurvivalCoreHealth);
}

}  // namespace content
