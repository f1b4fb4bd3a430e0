// The game camera's controller: pan, pinch and wheel zoom, pan limits and height easing.
#include "game/camera/CameraController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "game/camera/CameraHeight.h"
#include "game/camera/SmoothDamp.h"
#include "game/map/LevelDataStorage.h"
#include "game/map/RoadManager.h"
#include "game/session/GameManager.h"
#include "game/session/UpdateManager.h"

using engine::Input;
using engine::Vector2;
using engine::Vector3;
using UpdateManagerLibrary::MakeCallback;
using UpdateManagerLibrary::UpdateManager;

namespace {

// The camera waits this long for the map's markers: the level's map is placed half a second
// after the scene starts.
constexpr float kMarkerWaitSeconds = 1.0f;

// Appends the transform of the object with each tag that exists, in the tags' order.
void CollectTagged(std::vector<engine::Ref<engine::Transform>>& into, std::initializer_list<const char*> tags) {
    // A missing tag leaves no gap: with only EnemyNode1 and EnemyNode3 in the map, the list has
    // two entries and index 1 is EnemyNode3.
    for (const char* tag : tags)
        if (engine::GameObject* marker = engine::GameObject::FindWithTag(tag)) into.emplace_back(&marker->transform());
}

}  // namespace

void CameraController::Awake() {
    // A duplicate stops here, so `instance` keeps pointing at the first controller.
    if (instance) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    instance = this;
    cam = GetComponent<engine::Camera>();
    // Only the Core image (0) and the enemy node image (1) are hidden here; the other images keep
    // the state the scene gave them.
    for (std::size_t index = 0; index < 2 && index < Images.size(); ++index)
        if (Images[index]) Images[index]->SetActive(false);
    EnemyNode.clear();
}

void CameraController::Start() {
    roadManager = RoadManager::instance;
    levelDataStorage = LevelDataStorage::Instance;
    // Holds EventLateUpdate back until InitializeCore has collected the markers.
    isInitialize = false;
    tempPathCount = 0;
    // Taken before any glide or pan, because CameraUpArea measures its target heights from this y.
    firstPos = transform().position();
    StartCoroutine(InitializeCore());
}

void CameraController::OnEnable() {
    UpdateManager::SubscribeToLateUpdate(MakeCallback<&CameraController::EventLateUpdate>(this));
}

// Must name the same callback as OnEnable, or the subscription would outlive the disabled state.
void CameraController::OnDisable() {
    UpdateManager::UnsubscribeFromLateUpdate(MakeCallback<&CameraController::EventLateUpdate>(this));
}

// The camera is not moved here; PanCamera applies the new limits at the next drag. The default x
// limits are both 7.5, so until a level sets its own, a pan pins x to 7.5.
void CameraController::SetLevelDataToCamera(float valueXmin, float valueXmax, float valueZmin, float valueZmax) {
    BoundsX = {valueXmin, valueXmax};
    BoundsZ = {valueZmin, valueZmax};
}

engine::Routine CameraController::InitializeCore() {
    co_await engine::WaitForSeconds(kMarkerWaitSeconds);
    if (engine::GameObject* core = engine::GameObject::FindWithTag("Core")) Core = &core->transform();
    CollectTagged(EnemyNode, {"EnemyNode1", "EnemyNode2", "EnemyNode3", "EnemyNode4", "EnemyNode5"});
    CollectTagged(cameraPosition, {"CameraFirstPosition", "CameraMovePosition1", "CameraMovePosition2",
                                   "CameraMovePosition3", "CameraMovePosition4", "CameraMovePosition5"});
    CollectTagged(BlockPathTransform, {"BlockNode1", "BlockNode2", "BlockNode3", "BlockNode4", "BlockNode5"});
    // Without block markers pathCount keeps its default of 1, and WalkBlockMarkers then never
    // steps on.
    if (!BlockPathTransform.empty()) pathCount = static_cast<int>(BlockPathTransform.size());
    // The road manager puts its walls at the block markers; a map without road blocks has none.
    if (RoadManager* roads = roadManager.Get()) roads->Nodes = BlockPathTransform;
    isInitialize = true;
}

// Many instances overlap, one started per late frame, and each glides at most once. The stage is
// copied at the start because cameraStage may change during a wait. Instances left over from the
// previous stage still write the same next stage for up to one more wait; a waypoint stage takes
// two waits, so they run out before it moves on.
engine::Routine CameraController::FirstCameraShow() {
    const int stage = cameraStage;
    // A map without the markers skips their images; without waypoints the tour ends in a few seconds.
    if (stage == 0) {
        isfirstRun = true;
        cameraStage = 1;
    } else if (stage == 1) {
        // Repeated by each instance of this stage, so the image stays on the Core's current screen
        // position.
        if (Core && cam) {
            Vector3 screen = cam->WorldToScreenPoint(Core->position());
            screen.y *= cameraImageYOffset;
            SetImage(0, true);
            if (0 < Images.size() && Images[0]) Images[0]->transform().SetPosition({screen.x, screen.y, 0.0f});
        }
        co_await engine::WaitForSeconds(CameraWaitTime);
        cameraStage = 2;
        SetImage(0, false);
    } else if (stage >= 2 && stage <= 6) {
        co_await ShowWaypointStage(stage);
    } else if (stage == 7) {
        // Without a dedicated end position the tour returns to the first collected waypoint; with
        // neither, GlideTowards does nothing and the stage only waits.
        const engine::Ref<engine::Transform> start =
            cameraPosition.empty() ? engine::Ref<engine::Transform>() : cameraPosition[0];
        GlideTowards(CameralastPosition ? CameralastPosition : start);
        co_await engine::WaitForSeconds(CameraWaitTime);
        co_await EndTour();
    }
}

// Stages 2 to 6: glide towards waypoint stage - 1; the instances that find the stage's marker not
// yet shown show it (the enemy node, the bonus node or the road blocks) for one more wait.
engine::Routine CameraController::ShowWaypointStage(int stage) {
    // Read before the wait: all instances started before the marker first appears carry true. They
    // resume one after another and keep placing the image while the camera still glides. With
    // CameraWaitTime at 1, the stage lasts about two seconds: one of gliding alone, one with the
    // marker shown.
    const bool lock = stage2Lock;
    // Entry 0 is the tour's starting point, so stage 2 heads for cameraPosition[1]. Enemy nodes
    // have no such extra entry, so the same stage uses EnemyNode[0]. An index past the end becomes
    // an empty reference, which the helpers ignore.
    const auto waypoint = static_cast<std::size_t>(stage - 1);
    GlideTowards(waypoint < cameraPosition.size() ? cameraPosition[waypoint] : engine::Ref<engine::Transform>());
    co_await engine::WaitForSeconds(CameraWaitTime);
    if (lock) {
        const auto enemyNode = static_cast<std::size_t>(stage - 2);
        const engine::Ref<engine::Transform> marker =
            enemyNode < EnemyNode.size() ? EnemyNode[enemyNode] : engine::Ref<engine::Transform>();
        if (stage == 2)
            ShowImageAt(isHaveBonusNode ? 3 : 1, marker);
        else if (stage == 3 && isHaveBlockPath)
            WalkBlockMarkers();
        else
            ShowImageAt(1, marker);
        // Instances that start from now on skip the marker and only glide, wait and close the
        // stage.
        stage2Lock = false;
        co_await engine::WaitForSeconds(CameraWaitTime);
    }
    CloseWaypointStage(stage);
}

void CameraController::CloseWaypointStage(int stage) {
    const std::size_t waypoints = cameraPosition.size();
    SetImage(1, false);
    if (stage == 2) SetImage(3, false);
    if (stage == 3) SetImage(4, false);
    // A stage is entered only if its waypoint exists; otherwise the tour jumps to stage 7. With
    // four waypoints the order is 2, 3, 4, 7, since stage 5 would need cameraPosition[4].
    switch (stage) {
        case 2: cameraStage = waypoints < 3 ? 7 : 3; break;
        case 3: cameraStage = waypoints > 3 ? 4 : 7; break;
        case 4: cameraStage = waypoints < 5 ? 7 : 5; break;
        case 5: cameraStage = waypoints < 6 ? 7 : 6; break;
        default: cameraStage = 7; break;
    }
    // Re-arms the marker for the next stage, and after the last waypoint the hint in EndTour.
    stage2Lock = true;
}

// The player gets the camera; the end-of-tour hint shows for 2 s.
engine::Routine CameraController::EndTour() {
    // Stops EventLateUpdate from starting further instances; those already waiting still run to
    // their end.
    isfirstRun = false;
    if (isTutorialEnable && Tutorial) Tutorial->SetActive(true);
    // The hint has already had its time, so a late instance must not bring it back.
    if (!stage2Lock) {
        SetImage(2, false);
        co_return;
    }
    SetImage(2, true);
    co_await engine::WaitForSeconds(2.0f);
    stage2Lock = false;
    SetImage(2, false);
}

// The road-block marker steps from block node to block node, one a second.
void CameraController::WalkBlockMarkers() {
    // Adding the frame time works because the overlapping stage 3 instances resume about one per
    // frame. With three block markers the index goes 0, 1, 2 and then stays at 2.
    xTime += engine::Time::deltaTime();
    if (xTime > 1.0f) {
        xTime = 0.0f;
        if (tempPathCount < pathCount - 1) ++tempPathCount;
    }
    if (tempPathCount < 0 || tempPathCount > 4) return;
    const auto index = static_cast<std::size_t>(tempPathCount);
    if (index >= BlockPathTransform.size()) return;
    // The image is activated only at the first marker; for later ones it is just moved.
    ShowImageAt(4, BlockPathTransform[index], tempPathCount == 0);
}

void CameraController::GlideTowards(const engine::Ref<engine::Transform>& waypoint) {
    // An empty waypoint leaves the camera where it is. Each call is a single frame's step, and
    // `velocity` carries the motion over to the next.
    if (!waypoint) return;
    transform().SetPosition(camera::SmoothDamp(transform().position(), waypoint->position(), velocity,
                                               CameraMoveSpeed, engine::Time::deltaTime()));
}

void CameraController::ShowImageAt(std::size_t image, const engine::Ref<engine::Transform>& marker, bool activate) {
    // Callers may pass an image index beyond the list or an empty marker; both mean there is
    // nothing to show.
    if (image >= Images.size() || !Images[image] || !marker || !cam) return;
    const Vector3 screen = cam->WorldToScreenPoint(marker->position());
    Images[image]->transform().SetPosition({screen.x, screen.y, 0.0f});
    if (activate) Images[image]->SetActive(true);
}

void CameraController::SetImage(std::size_t image, bool active) {
    if (image < Images.size() && Images[image]) Images[image]->SetActive(active);
}

// The order of the checks matters: the tour comes before the shop check, so an open shop does not
// halt it, and player input is read only once the tour is over. The height easing runs last, to
// use the position after this frame's pan.
void CameraController::EventLateUpdate() {
    if (!isInitialize) return;
    LogIntroProgress();
    if (isfirstRun) {
        StartCoroutine(FirstCameraShow());
        return;
    }
    if (::Core::GameManager::GameIsOver) {
        SetEnabled(false);
        return;
    }
    if (isShopOpen) return;
    if (Input::touchSupported())
        HandleTouch();
    else
        HandleMouse();
    CameraUpArea();
}

void CameraController::LogIntroProgress() {
    // loggedStage_ starts at -1, so stage 0 is logged too. A value of 0 or more later proves that
    // a flight ran.
    if (isfirstRun && cameraStage != loggedStage_) {
        loggedStage_ = cameraStage;
        std::string what = "stage " + std::to_string(cameraStage);
        if (cameraStage == 1) what += ", the Core";
        if (cameraStage >= 2 && cameraStage <= 6) what += ", to waypoint " + std::to_string(cameraStage - 1);
        if (cameraStage == 7) what += ", back to the start";
        engine::Log::Info("Intro flight: " + what + " at " + engine::TextFormat::Fixed(engine::Time::time(), 1, 1) + " s");
    }
    // Only a flight that ran is handed over; a survival camera never flies one.
    if (!isfirstRun && loggedStage_ >= 0 && !handOverLogged_) {
        handOverLogged_ = true;
        engine::Log::Info("Intro flight over at " + engine::TextFormat::Fixed(engine::Time::time(), 1, 1) +
                          " s: the player has the camera" + (isTutorialEnable && Tutorial ? "; the tutorial opens" : ""));
    }
}

void CameraController::HandleTouch() {
    const int touches = Input::touchCount();
    if (touches == 2) {
        const std::array<Vector2, 2> positions{Input::GetTouch(0).position, Input::GetTouch(1).position};
        // The first frame of a pinch only records the finger positions, as there is no earlier
        // distance to compare with.
        if (wasZoomingLastFrame) {
            const float spread = glm::distance(positions[0], positions[1]) -
                                 glm::distance(lastZoomPositions[0], lastZoomPositions[1]);
            ZoomCamera(spread, ZoomSpeedTouch);
        }
        lastZoomPositions = positions;
        wasZoomingLastFrame = true;
        return;
    }
    // Ends the pinch, so the next one does not measure its spread from old positions.
    wasZoomingLastFrame = false;
    if (touches != 1) return;
    const engine::Touch touch = Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        lastPanPosition = Vector3(touch.position, 0.0f);
        panFingerId = touch.fingerId;
        return;
    }
    // Only the finger whose touch-down was recorded may pan; another finger would be measured
    // against a foreign start point.
    if (touch.fingerId == panFingerId && touch.phase == engine::TouchPhase::Moved) {
        FirstPanTutorialStep();
        PanCamera(Vector3(touch.position, 0.0f));
    }
}

void CameraController::HandleMouse() {
    // The press frame only sets the reference point; panning at once would jump by the distance
    // from the previous drag's end.
    if (Input::GetMouseButtonDown(0)) {
        lastPanPosition = Vector3(Input::mousePosition(), 0.0f);
    } else if (Input::GetMouseButton(0)) {
        FirstPanTutorialStep();
        PanCamera(Vector3(Input::mousePosition(), 0.0f));
    }
    ZoomCamera(Input::GetAxis("Mouse ScrollWheel"), ZoomSpeedMouse);
}

void CameraController::FirstPanTutorialStep() {
    if (!key_1) return;
    SetPanel(0, false);
    SetPanel(1, true);
    key_1 = false;
}

void CameraController::PanCamera(const Vector3& newPanPosition) {
    if (!cam) return;
    // Previous minus new, as a share of the screen, so the gain does not depend on resolution.
    // Dragging right by a quarter of the width gives dx = -0.25 and moves the camera 5 units
    // towards -x.
    const Vector3 offset = lastPanPosition - newPanPosition;
    const float dx = offset.x / static_cast<float>(cam->pixelWidth());
    const float dy = offset.y / static_cast<float>(cam->pixelHeight());
    // The map follows the finger: a drag to the right moves the camera towards -x.
    Vector3 position = transform().position() + Vector3(dx * PanSpeed, 0.0f, dy * PanSpeed);
    position.x = engine::Mathf::Clamp(position.x, BoundsX[0], BoundsX[1]);
    position.z = engine::Mathf::Clamp(position.z, BoundsZ[0], BoundsZ[1]);
    transform().SetPosition(position);
    // Updated even when the limits held the camera back, so reversing the drag takes effect at
    // once.
    lastPanPosition = newPanPosition;
}

void CameraController::ZoomCamera(float offset, float speed) {
    // HandleMouse calls this every frame, so an idle wheel must not complete the tutorial step
    // below.
    if (offset == 0.0f) return;
    if (key_2) {
        SetPanel(0, false);
        SetPanel(1, false);
        SetPanel(2, true);
        SetPanel(5, true);
        // Zooming first also settles the pan step; otherwise a later pan would bring panel 1 back.
        key_1 = false;
        key_2 = false;
    }
    if (!cam) return;
    // A positive offset (fingers spreading) narrows the view, which zooms in: a wheel value of 0.1
    // takes 60 degrees to 58.
    cam->fieldOfView = engine::Mathf::Clamp(cam->fieldOfView - offset * speed, ZoomBounds[0], ZoomBounds[1]);
}

void CameraController::CameraUpArea() {
    // Without a level selection (survival maps) the height is left alone.
    const LevelDataStorage* selection = levelDataStorage.Get();
    if (selection == nullptr) return;
    const Vector3 position = transform().position();
    // Based on the starting height rather than the current one, which would add the lift again
    // every frame.
    const std::optional<float> height = camera::TargetHeight(selection->SelectedLevel, position, firstPos.y);
    if (!height) return;
    const Vector3 target{position.x, *height, position.z};
    transform().SetPosition(camera::SmoothDamp(position, target, velocity, CameraMoveSpeed, engine::Time::deltaTime()));
}

// A scene without tutorial panels simply has none to switch.
void CameraController::SetPanel(std::size_t index, bool active) {
    if (index < tutorialUI.size() && tutorialUI[index]) tutorialUI[index]->SetActive(active);
}
