// Building the campaign scene.
#include "content/scenes/OperationScene.h"

#include <cmath>

#include "content/hud/CameraGuides.h"
#include "content/map/CampaignLevels.h"
#include "content/map/CameraPlan.h"
#include "content/map/RoadBlockWall.h"
#include "content/scenes/SessionPieces.h"
#include "content/shell/AudioManagerContent.h"
#include "content/shell/LoadingCover.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraController.h"
#include "game/map/LevelDataProvider.h"
#include "game/map/LevelDataStorage.h"
#include "game/map/RoadManager.h"
#include "game/session/GameManager.h"
#include "game/session/Level_Info.h"
#include "game/session/PlayerStats.h"
#include "game/session/WinLevel.h"
#include "game/shell/LoadAnimControl.h"

namespace content {
namespace {

using engine::GameObject;

// The wall pool holds one wall per block spot; no level stands more than three at once, and the
// camera hands the level's own spots to the road manager when it has collected them.
constexpr int kWallPoolSize = 4;
constexpr float kCampaignFieldOfView = 55.0f;
// Seconds of smoothing of every glide: short enough that the last leg of the intro flight, a
// second long, brings the camera nearly back to where the level opens.
constexpr float kGlideSeconds = 0.5f;

// The selection holder lives across scenes; a scene opened straight from the command line makes it.
void PlaceSelectionHolder() { GameObject::Create("LevelDataStorage")->AddComponent<LevelDataStorage>(); }

int SelectedLevel() { return LevelDataStorage::Instance ? LevelDataStorage::Instance->SelectedLevel : 1; }

CameraController& PlaceCamera(const LevelFile* level) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    // It opens where the selected level starts, so the height it starts at is the level's.
    camera->transform().SetPositionAndRotation(CameraPositionLookingAt(level ? level->camera.start : engine::Vector2{0.0f}),
                                               CampaignCameraRotation());
    auto* lens = camera->AddComponent<engine::Camera>();
    lens->fieldOfView = kCampaignFieldOfView;
    lens->farClipPlane = 400.0f;
    // The ears sit on the ground point the camera looks at and move with it.
    const float toGround = kCampaignCameraHeight / std::sin(glm::radians(kCampaignCameraPitch));
    GameObject* ears = GameObject::Create("Ears", &camera->transform());
    ears->transform().SetLocalPosition({0.0f, 0.0f, toGround});
    ears->AddComponent<engine::AudioListener>();
    auto* controller = camera->AddComponent<CameraController>();
    controller->CameraMoveSpeed = kGlideSeconds;
    return *controller;
}

// The session's own numbers that the catalogue does not carry: the pause between waves and the
// level's description and tutorial come from the selected level's file.
struct PlacedSession {
    Core::GameManager* manager = nullptr;
    Level_Info* info = nullptr;
};

PlacedSession PlaceSession(const LevelFile* level) {
    GameObject* session = GameObject::Create("GameManager");
    auto* manager = session->AddComponent<Core::GameManager>();
    manager->gameType = Core::GameType::Operation;
    if (level) manager->timeBetweenWaves = level->timeBetweenWaves;
    session->AddComponent<PlayerStats>();
    auto* info = GameObject::Create("LevelInfo")->AddComponent<Level_Info>();
    if (level) {
        info->levelInfoText = level->levelInfo;
        info->Tutorial = level->tutorial;
    }
    GameObject::Create("EnemyBox#100");
    GameObject::Create("TurretBox#100");
    return {manager, info};
}

void PlaceRoadManager() {
    GameObject* holder = GameObject::Create("RoadManager");
    // The pool is made when the road manager is created, from the spots it holds then.
    holder->SetActive(false);
    auto* roads = holder->AddComponent<RoadManager>();
    roads->otoWallPrefab = &RoadBlockWall();
    roads->buildEffect = &RoadBlockDust();
    roads->otoWallLocation = &GameObject::Create("Walls", &holder->transform())->transform();
    for (int i = 0; i < kWallPoolSize; ++i)
        roads->Nodes.emplace_back(&GameObject::Create("WallSpot" + std::to_string(i + 1), &holder->transform())->transform());
    holder->SetActive(true);
}

void HandToCamera(CameraController& camera, const LevelData& level) {
    camera.SetLevelDataToCamera(level.BoundX[0], level.BoundX[1], level.BoundZ[0], level.BoundZ[1]);
    camera.transform().SetPosition(level.cameraFirstPlace);
    camera.isHaveBlockPath = level.isHaveBlockPath;
    camera.isHaveBonusNode = level.isHaveBonusNode;
    camera.isTutorialEnable = level.tutorialCheck;
    if (GameObject* last = GameObject::Find("CameraLastPosition")) camera.CameralastPosition = &last->transform();
}

void PlaceCatalogue(CameraController& camera, LoadAnimControl* screen) {
    auto* catalogue = GameObject::Create("LevelDataProvider")->AddComponent<LevelDataProvider>();
    catalogue->loadAnimControl = screen;
    catalogue->levelDatas = CampaignCatalogue();
    // Components awake once the whole scene is built, so the victory panel has not registered
    // itself yet: it is found instead (it lies hidden under the HUD).
    catalogue->winLevel = GameObject::FindObjectOfType<WinLevel>(true);
    catalogue->handToCamera = [owner = engine::Ref<CameraController>(&camera)](const LevelData& level) {
        if (CameraController* lens = owner.Get()) HandToCamera(*lens, level);
    };
}

}  // namespace

void BuildOperationScene() {
    PlaceAudioManager();
    PlaceSelectionHolder();
    PlaceShellPieces();
    LoadAnimControl* screen = PlaceLoadingCover({.isShowAd = true, .isAdmobEnableOnThisScene = true});
    const LevelFile* level = CampaignLevel(SelectedLevel());
    CameraController& camera = PlaceCamera(level);
    const PlacedSession session = PlaceSession(level);
    const SessionHud hud = PlaceSessionHud(*session.manager, screen);
    // The intro's markers, and the tutorial of a level that has one.
    const CameraGuides guides = PlaceCameraGuides(camera);
    PlaceTutorial(guides, camera, *session.info, {hud.shop, hud.nodePanel, hud.startWaveButton});
    PlaceRoadManager();
    PlaceCatalogue(camera, screen);
}

}  // namespace content
