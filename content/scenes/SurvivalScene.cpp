// Building a survival scene.
#include "content/scenes/SurvivalScene.h"

#include "content/data/EmbeddedData.h"
#include "content/map/MapBuilder.h"
#include "content/map/RoadMapData.h"
#include "content/map/SurvivalFile.h"
#include "content/scenes/SessionPieces.h"
#include "content/shell/AudioManagerContent.h"
#include "content/shell/LoadingCover.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraController.h"
#include "game/session/GameManager.h"
#include "game/session/Level_Info.h"
#include "game/session/PlayerStats.h"

namespace content {
namespace {

using engine::GameObject;

GameObject& PlaceLens(const engine::Vector3& eye, float reach) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition(eye);
    auto* lens = camera->AddComponent<engine::Camera>();
    lens->fieldOfView = 50.0f;
    lens->farClipPlane = reach * 4.0f;
    return *camera;
}

// The ears sit where the camera looks, on the map, and turn with the camera: from the camera
// itself every sound of the map would be far away and barely heard.
void PlaceEars(GameObject& camera, const engine::Vector3& focus) {
    GameObject* ears = GameObject::Create("Ears", &camera.transform());
    ears->transform().SetPosition(focus);
    ears->AddComponent<engine::AudioListener>();
}

// Without a camera plan the camera frames the whole ground, and the player pans within a quarter
// of the ground's size of the start, so the camera always looks at the ground.
void PlaceFramingCamera(const RoadMapData& map) {
    const float reach = std::max(map.groundSize.x, map.groundSize.y);
    const engine::Vector3 eye{0.0f, reach * 0.75f, -reach * 0.62f};
    const engine::Vector3 focus{0.0f, 0.0f, -reach * 0.05f};
    GameObject& camera = PlaceLens(eye, reach);
    camera.transform().LookAt(focus);
    // A survival map has no intro flight.
    auto* controller = camera.AddComponent<CameraController>();
    controller->isfirstRun = false;
    const engine::Vector2 reachOfPan = map.groundSize * 0.25f;
    controller->SetLevelDataToCamera(eye.x - reachOfPan.x, eye.x + reachOfPan.x, eye.z - reachOfPan.y,
                                     eye.z + reachOfPan.y);
    PlaceEars(camera, focus);
}

// With a plan the camera looks down as in the campaign, from the plan's start, within its limits.
void PlacePlannedCamera(const RoadMapData& map, const CameraPlan& plan) {
    const engine::Vector3 eye = CameraPositionLookingAt(plan.start);
    GameObject& camera = PlaceLens(eye, std::max(map.groundSize.x, map.groundSize.y));
    camera.transform().SetRotation(CampaignCameraRotation());
    auto* controller = camera.AddComponent<CameraController>();
    controller->isfirstRun = false;
    const engine::Vector3 low = CameraPositionLookingAt({plan.panX.x, plan.panZ.x});
    const engine::Vector3 high = CameraPositionLookingAt({plan.panX.y, plan.panZ.y});
    controller->SetLevelDataToCamera(low.x, high.x, low.z, high.z);
    PlaceEars(camera, {plan.start.x, 0.0f, plan.start.y});
}

Core::GameManager* PlaceSession(const SurvivalFile& file) {
    GameObject* session = GameObject::Create("GameManager");
    auto* manager = session->AddComponent<Core::GameManager>();
    manager->gameType = Core::GameType::Survival;
    manager->waves = {file.wave};
    manager->timeBetweenWaves = file.timeBetweenWaves;
    manager->turretLimit = file.turretLimit;
    session->AddComponent<PlayerStats>()->startMoney = file.startMoney;
    GameObject::Create("LevelInfo")->AddComponent<Level_Info>()->levelInfoText = file.levelInfo;
    GameObject::Create("EnemyBox#100");
    return manager;
}

}  // namespace

void BuildSurvivalScene(const std::string& mapFile) {
    PlaceAudioManager();
    const auto text = EmbeddedData(mapFile);
    if (!text) {
        engine::Log::Error("Map file '" + mapFile + "' is not part of this build.");
        return;
    }
    const auto file = ParseSurvivalFile(*text, mapFile);
    if (!file) return;
    if (file->camera)
        PlacePlannedCamera(file->map, *file->camera);
    else
        PlaceFramingCamera(file->map);
    PlaceShellPieces();
    LoadAnimControl* screen = PlaceLoadingCover({.isShowAd = true, .isAdmobEnableOnThisScene = true});
    PlaceSessionHud(*PlaceSession(*file), screen);
    PlaceRoadMap(file->map, file->coreHealth);
}

}  // namespace content
