// The loading screen's layout and the shell pieces of a scene.
#include "content/shell/LoadingCover.h"

#include "content/online/AchievementBridge.h"
#include "content/shell/BuildSettings.h"
#include "content/ui/PanelBuilder.h"
#include "content/ui/SortingOrders.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/shell/ApplicationManager.h"
#include "game/shell/GoogleAdsManager.h"
#include "game/shell/LoadAnimControl.h"
#include "game/shell/SystemController.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;

// The cover's colour; its alpha comes from the fade curve.
constexpr Color kCoverColor{0.5f, 0.8f, 0.95f, 1.0f};
constexpr Color kTrackColor{0.10f, 0.16f, 0.24f, 0.90f};
constexpr Color kFillColor{1.0f, 0.84f, 0.30f, 1.0f};
constexpr Color kCaptionColor{0.06f, 0.10f, 0.18f, 1.0f};
constexpr engine::Vector2 kBottom{0.5f, 0.0f};

// The bar under the middle of the screen, with its caption above it; a bar to read, not to drag.
GameObject& PlaceProgressBar(GameObject& canvas) {
    GameObject& bar = Child("ProgressBar", canvas);
    Layout(bar, kBottom, {0.0f, 140.0f}, {640.0f, 100.0f});
    engine::Text* caption = Label("LoadingText", bar, {0.0f, 25.0f}, {640.0f, 44.0f}, 32, "Loading...");
    caption->color = kCaptionColor.ToVector4();
    GameObject& track = InfoPanel("Track", bar, kCentre, {0.0f, -25.0f}, {600.0f, 26.0f}, kTrackColor);
    GameObject& fill = InfoPanel("Fill", track, kCentre, {0.0f, 0.0f}, {0.0f, 0.0f}, kFillColor);
    // The slider moves the fill's side anchors; top and bottom stay on the track's.
    auto* fillRect = fill.GetComponent<engine::RectTransform>();
    fillRect->anchorMin.y = 0.0f;
    fillRect->anchorMax.y = 1.0f;
    auto* slider = track.AddComponent<engine::Slider>();
    slider->fillRect = fillRect;
    slider->interactable = false;
    return bar;
}

}  // namespace

LoadAnimControl* PlaceLoadingCover(const LoadingCoverSettings& settings) {
    GameObject& canvas = *GameObject::Create("LoadingCanvas");
    MakeScreenCanvas(canvas, kLoadingCoverSortingOrder);
    // Opaque at first: the scene's first frame shows the cover, which then fades out.
    GameObject& cover = ScreenCover("LoadImage", canvas, kCoverColor);
    GameObject& bar = PlaceProgressBar(canvas);
    auto* control = canvas.AddComponent<LoadAnimControl>();
    control->Load_Image = cover.GetComponent<engine::Image>();
    control->ProgressBar = &bar;
    // Slow at both ends, so the scene appears and goes smoothly.
    control->Curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    control->isShowAd = settings.isShowAd;
    control->isAdmobEnableOnThisScene = settings.isAdmobEnableOnThisScene;
    return control;
}

void PlaceAdComponent() {
    GameObject::Create("GoogleAdsManager")->AddComponent<GoogleAdsManager>()->admob = LoadBuildSettings().store;
}

void PlaceSystemControls() {
    GameObject& system = *GameObject::Create("SystemController");
    system.AddComponent<SystemController>();
    system.AddComponent<ApplicationManager>();
}

void PlaceShellPieces() {
    PlaceAdComponent();
    PlaceSystemControls();
    PlaceAchievementBridge();
}

}  // namespace content
