// The intro flight's marker images and the level 1 tutorial's step cards.
#include "content/hud/CameraGuides.h"

#include <string>

#include "content/art/GuideIcons.h"
#include "content/art/HudIcons.h"
#include "content/hud/MarkerLayout.h"
#include "content/ui/PanelBuilder.h"
#include "content/ui/SortingOrders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/building/NodeUI.h"
#include "game/building/ShopController.h"
#include "game/camera/CameraController.h"
#include "game/session/Level_Info.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color kCaptionColor{0.05f, 0.06f, 0.08f, 0.80f};
// Opaque: a later step's card covers an earlier one in the same place (the camera may open the
// first step again for a moment after the player has moved on).
constexpr Color kCardColor{0.04f, 0.26f, 0.34f, 1.0f};
constexpr Color kCardButtonColor{0.18f, 0.22f, 0.30f, 1.0f};
constexpr Color kGotItColor{0.20f, 0.55f, 0.25f, 1.0f};
constexpr Color kCoreArrowColor{1.0f, 0.78f, 0.18f, 1.0f};
constexpr Color kSpawnRingColor{0.95f, 0.22f, 0.18f, 1.0f};
constexpr Color kZombieHeadColor{0.55f, 0.85f, 0.40f, 1.0f};
constexpr Color kBonusStarColor{1.0f, 0.86f, 0.22f, 1.0f};
constexpr Color kPointerColor{1.0f, 0.86f, 0.22f, 1.0f};

constexpr Vector2 kPivotBottom{0.5f, 0.0f};
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kTopLeft{0.0f, 1.0f};

// The Core's marker stands at the Core's foot on the screen, its picture lifted by its pivot
// (in canvas units, the same on every screen) so that the arrow points down at the building
// rather than covering it.
constexpr float kCoreMarkerHeightFactor = 1.0f;
constexpr Vector2 kCoreMarkerPivot{0.5f, -1.2f};

// The markers keep clear of the HUD's counters along the top and the screen's other edges.
constexpr float kMarkerMarginTop = 240.0f;
constexpr float kMarkerMarginSides = 90.0f;
constexpr float kMarkerMarginBottom = 60.0f;

// The cards sit above the turret shop and the node panel at the bottom of the screen, under the
// map's middle, where the player looks while learning.
constexpr Vector2 kCardPosition{0.0f, 222.0f};
constexpr Vector2 kCardSize{760.0f, 84.0f};

// ---- marker images -------------------------------------------------------------------------

// A picture that the canvas's marker layout puts at the screen point the camera gives it; it lets
// taps through.
GameObject& MarkerImage(const std::string& name, GameObject& canvas, const char* sprite, Vector2 size,
                        const Color& color, Vector2 pivot = kCentre) {
    GameObject& marker = Child(name, canvas);
    Layout(marker, kCentre, {0.0f, 0.0f}, size).pivot = pivot;
    engine::Image& image = Background(marker, color);
    image.sprite = sprite;
    image.preserveAspect = true;
    image.raycastTarget = false;
    return marker;
}

// A short line on a dark strip, above (positive y) or below the marker's middle.
void MarkerCaption(GameObject& marker, const std::string& text, float y) {
    const float width = 26.0f + 13.0f * static_cast<float>(text.size());
    GameObject& strip = InfoPanel("Caption", marker, kCentre, {0.0f, y}, {width, 36.0f}, kCaptionColor);
    Label("Text", strip, {0.0f, 0.0f}, {width, 34.0f}, 24, text);
}

GameObject& CoreMarker(GameObject& canvas) {
    GameObject& marker = MarkerImage("CoreMarker", canvas, kCoreArrowIconName, {72.0f, 72.0f}, kCoreArrowColor,
                                     kCoreMarkerPivot);
    MarkerCaption(marker, "Your Core", 60.0f);
    return marker;
}

GameObject& EnemyNodeMarker(GameObject& canvas) {
    GameObject& marker = MarkerImage("EnemyNodeMarker", canvas, kSpawnRingIconName, {110.0f, 110.0f}, kSpawnRingColor);
    RegisterHudIcons();
    GameObject& head = InfoPanel("ZombieHead", marker, kCentre, {0.0f, 0.0f}, {54.0f, 54.0f}, kZombieHeadColor);
    head.GetComponent<engine::Image>()->sprite = kZombieIconName;
    head.GetComponent<engine::Image>()->preserveAspect = true;
    MarkerCaption(marker, "Zombies come from here", -76.0f);
    return marker;
}

GameObject& BonusNodeMarker(GameObject& canvas) {
    GameObject& marker = MarkerImage("BonusNodeMarker", canvas, kBonusStarIconName, {96.0f, 96.0f}, kBonusStarColor);
    MarkerCaption(marker, "Bonus pad", -68.0f);
    return marker;
}

GameObject& RoadBlockMarker(GameObject& canvas) {
    GameObject& marker =
        MarkerImage("RoadBlockMarker", canvas, kBarrierIconName, {96.0f, 96.0f}, Color::white, kPivotBottom);
    MarkerCaption(marker, "This road can close", 72.0f);
    return marker;
}

// The end-of-tour hint stays in its place below the HUD's wave and Core counters.
GameObject& TourEndHint(GameObject& canvas) {
    GameObject& hint = InfoPanel("TourEndHint", canvas, kTop, {0.0f, -235.0f}, {600.0f, 68.0f}, kCardColor);
    Label("Text", hint, {0.0f, 0.0f}, {580.0f, 60.0f}, 30, "Tap a pad to build a turret");
    return hint;
}

// ---- tutorial steps ------------------------------------------------------------------------

// A card at the bottom of the screen with the step's line and a button that ends the tutorial.
GameObject& StepCard(const std::string& name, GameObject& canvas, const std::string& text,
                     std::vector<engine::Button*>& closeButtons, const std::string& closeCaption = "Skip",
                     const Color& closeColor = kCardButtonColor) {
    GameObject& card = InfoPanel(name, canvas, kBottom, kCardPosition, kCardSize, kCardColor);
    Label("Text", card, {-70.0f, 0.0f}, {600.0f, 76.0f}, 30, text);
    closeButtons.push_back(&MakeButton("CloseButton", card, kCentre, {310.0f, 0.0f}, {120.0f, 60.0f}, closeColor,
                                       closeCaption, 24));
    return card;
}

// Step 5 points at the money counter in the HUD's top left corner, from its right.
GameObject& MoneyPointer(GameObject& canvas) {
    GameObject& pointer = InfoPanel("TutorialMoneyPointer", canvas, kTopLeft, {414.0f, -45.0f}, {168.0f, 56.0f},
                                    kCardColor);
    GameObject& arrow = InfoPanel("Arrow", pointer, kCentre, {-60.0f, 0.0f}, {40.0f, 40.0f}, kPointerColor);
    arrow.GetComponent<engine::Image>()->sprite = kPointerIconName;
    arrow.GetComponent<engine::Image>()->preserveAspect = true;
    Label("Text", pointer, {22.0f, 0.0f}, {124.0f, 50.0f}, 24, "Your money");
    return pointer;
}

std::vector<GameObject*> BuildSteps(GameObject& canvas, std::vector<engine::Button*>& closeButtons) {
    std::vector<GameObject*> steps{
        &StepCard("TutorialLook", canvas, "Drag to look around the map", closeButtons),
        &StepCard("TutorialZoom", canvas, "Pinch or scroll to zoom", closeButtons),
        &StepCard("TutorialBuild", canvas, "Tap a grey pad to build a turret", closeButtons),
        &StepCard("TutorialStartWave", canvas, "Tap Start Wave when you are ready", closeButtons),
        &StepCard("TutorialUpgrade", canvas, "Tap a turret to upgrade it", closeButtons),
        &MoneyPointer(canvas),
        &StepCard("TutorialDone", canvas, "Well done! Hold the Core to the end", closeButtons, "Got it",
                  kGotItColor),
    };
    for (GameObject* step : steps) step->SetActive(false);
    return steps;
}

using StepRefs = std::vector<engine::Ref<GameObject>>;

StepRefs Refs(const std::vector<GameObject*>& objects) { return StepRefs(objects.begin(), objects.end()); }

void SetActive(const engine::Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Closing the tutorial hides every step, and nothing may open one again.
void BindClose(engine::Button& button, CameraController& camera, Level_Info& levelInfo, const TutorialHooks& hooks) {
    button.onClick.AddListener([camera = engine::Ref<CameraController>(&camera),
                                levelInfo = engine::Ref<Level_Info>(&levelInfo),
                                shop = engine::Ref<ShopController>(hooks.shop),
                                nodePanel = engine::Ref<NodeUI>(hooks.nodePanel)] {
        if (levelInfo) levelInfo->CloseTutorial();
        if (camera) {
            camera->tutorialLockPan();
            camera->tutorialLockZoom();
            // The flight's last steps still open the first step for a second after the camera is
            // handed over; a tutorial closed by then stays closed.
            camera->isTutorialEnable = false;
        }
        if (shop) shop->KeyLock();
        if (nodePanel) nodePanel->TutorialControl();
    });
}

// Starting the first wave while the start wave step shows moves on to the upgrade step.
void BindStartWave(engine::Button& button, GameObject& startWaveStep, GameObject& upgradeStep) {
    button.onClick.AddListener([from = engine::Ref<GameObject>(&startWaveStep), to = engine::Ref<GameObject>(&upgradeStep)] {
        if (!from || !from->activeSelf()) return;
        SetActive(from, false);
        SetActive(to, true);
    });
}

}  // namespace

CameraGuides PlaceCameraGuides(CameraController& camera) {
    RegisterGuideIcons();
    CameraGuides guides;
    guides.canvas = GameObject::Create("CameraGuides");
    MakeScreenCanvas(*guides.canvas, kCameraGuidesSortingOrder);
    GameObject& canvas = *guides.canvas;
    guides.images = {&CoreMarker(canvas), &EnemyNodeMarker(canvas), &TourEndHint(canvas), &BonusNodeMarker(canvas),
                     &RoadBlockMarker(canvas)};
    auto* layout = canvas.AddComponent<MarkerLayout>();
    layout->marginTop = kMarkerMarginTop;
    layout->marginLeft = layout->marginRight = kMarkerMarginSides;
    layout->marginBottom = kMarkerMarginBottom;
    camera.Images.clear();
    for (GameObject* image : guides.images) {
        image->SetActive(false);
        camera.Images.emplace_back(image);
        // The hint keeps its own place.
        if (image != guides.images[2]) layout->markers.emplace_back(image->GetComponent<engine::RectTransform>());
    }
    camera.cameraImageYOffset = kCoreMarkerHeightFactor;
    return guides;
}

TutorialSteps PlaceTutorial(const CameraGuides& guides, CameraController& camera, Level_Info& levelInfo,
                            const TutorialHooks& hooks) {
    TutorialSteps tutorial;
    if (!levelInfo.Tutorial || !guides.canvas) return tutorial;
    tutorial.steps = BuildSteps(*guides.canvas, tutorial.closeButtons);
    const std::vector<GameObject*>& steps = tutorial.steps;
    camera.tutorialUI = Refs({steps.begin(), steps.begin() + 6});
    camera.Tutorial = steps[0];
    levelInfo.TutorialUI = Refs(steps);
    for (engine::Button* close : tutorial.closeButtons) BindClose(*close, camera, levelInfo, hooks);
    // The first purchase hides the look, zoom and build hints; entry 3 is the step it shows.
    if (hooks.shop) hooks.shop->exampleUI = Refs({steps[2], steps[5], steps[0], steps[3], steps[1]});
    if (hooks.startWaveButton) BindStartWave(*hooks.startWaveButton, *steps[3], *steps[4]);
    if (hooks.nodePanel) hooks.nodePanel->tutorialUI = Refs({steps[4], steps[6]});
    return tutorial;
}

}  // namespace content
