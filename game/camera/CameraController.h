// The game camera's controller: after the map's markers are collected and the intro flight has
// played, the player pans the camera with one finger (or the left mouse button) and zooms with two
// fingers (or the mouse wheel); the camera stays inside the level's rectangle and eases its height
// over raised ground. It is frozen while the turret shop is open and switches itself off when the
// game is over. It sits on the camera's own scene object.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"

class RoadManager;
class LevelDataStorage;

class CameraController : public engine::Component {
public:
    // The scene's controller; a second one destroys its own scene object.
    static inline engine::Ref<CameraController> instance;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> Core;
    engine::Ref<RoadManager> roadManager;

    // Pan gain: world units per screen width (or height) dragged.
    static constexpr float PanSpeed = 20.0f;
    // Field-of-view degrees per pixel of change in the distance between two fingers.
    static constexpr float ZoomSpeedTouch = 20.0f;
    // Field-of-view degrees per unit of the "Mouse ScrollWheel" axis.
    static constexpr float ZoomSpeedMouse = 20.0f;

    // Pan limits of the camera's own position on world x and z, [0] minimum, [1] maximum.
    std::array<float, 2> BoundsX{7.5f, 7.5f};
    std::array<float, 2> BoundsZ{3.2f, 20.0f};
    // Field-of-view limits in degrees, [0] minimum, [1] maximum.
    std::array<float, 2> ZoomBounds{45.0f, 65.0f};

    engine::Vector3 lastPanPosition{0.0f};  // screen pixels of the previous pan sample, z = 0
    int panFingerId = 0;
    bool wasZoomingLastFrame = false;
    std::array<engine::Vector2, 2> lastZoomPositions{};

    // Tutorial step panels; 0, 1, 2 and 5 are switched by the first pan and the first zoom.
    std::vector<engine::Ref<engine::GameObject>> tutorialUI;
    engine::Ref<engine::GameObject> Tutorial;
    bool isTutorialEnable = false;
    bool key_1 = true;  // the first-pan tutorial step is still pending
    bool key_2 = true;  // the first-zoom tutorial step is still pending
    // The intro flight owns the camera; build nodes and the wave countdown wait for it. A scene
    // without an intro sets it false.
    bool isfirstRun = true;
    int cameraStage = 0;
    float cameraImageYOffset = 1.0f;
    bool stage2Lock = true;
    // Velocity of every smoothed camera move (world units per second).
    engine::Vector3 velocity{0.0f};
    engine::Ref<engine::Transform> CameralastPosition;
    std::vector<engine::Ref<engine::GameObject>> Images;
    std::vector<engine::Ref<engine::Transform>> cameraPosition;
    std::vector<engine::Ref<engine::Transform>> EnemyNode;
    float CameraMoveSpeed = 1.0f;  // smoothing time of every smoothed move, seconds
    float CameraWaitTime = 1.0f;
    bool isHaveBonusNode = false;
    bool isHaveBlockPath = false;
    int tempPathCount = 0;
    int pathCount = 1;
    std::vector<engine::Ref<engine::Transform>> BlockPathTransform;
    float xTime = 0.0f;
    // True while the turret shop panel is open: the camera is frozen.
    bool isShopOpen = false;
    engine::Vector3 firstPos{0.0f};  // the camera's position when the scene started; its height is used
    bool isInitialize = false;       // the map's markers have been collected
    std::vector<engine::Ref<engine::Transform>> tempArray, tempArrayCameraPosition, tempArrayBlockNode;
    engine::Ref<LevelDataStorage> levelDataStorage;

    // Replaces the pan limits with the level's.
    void SetLevelDataToCamera(float valueXmin, float valueXmax, float valueZmin, float valueZmax);
    // A level without a tutorial clears the first-pan and first-zoom steps.
    void tutorialLockPan() { key_1 = false; }
    void tutorialLockZoom() { key_2 = false; }

    // Once per frame after all per-frame logic.
    void EventLateUpdate();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Logs each stage of the intro flight as it begins, and the hand-over to the player.
    void LogIntroProgress();
    int loggedStage_ = -1;
    bool handOverLogged_ = false;

    engine::Routine InitializeCore();
    // One step of the intro flight; one starts every late frame while the flight runs, and each
    // acts on the stage it finds when it starts.
    engine::Routine FirstCameraShow();
    engine::Routine ShowWaypointStage(int stage);
    engine::Routine EndTour();
    void CloseWaypointStage(int stage);
    void GlideTowards(const engine::Ref<engine::Transform>& waypoint);
    void ShowImageAt(std::size_t image, const engine::Ref<engine::Transform>& marker, bool activate = true);
    void SetImage(std::size_t image, bool active);
    void WalkBlockMarkers();
    void HandleTouch();
    void HandleMouse();
    void FirstPanTutorialStep();
    void PanCamera(const engine::Vector3& newPanPosition);
    void ZoomCamera(float offset, float speed);
    void CameraUpArea();
    void SetPanel(std::size_t index, bool active);
};
