// Building the campaign's closing screen.
#include "content/scenes/CampaignEndScene.h"

#include "content/art/GuideIcons.h"
#include "content/scenes/BuildList.h"
#include "content/shell/AudioManagerContent.h"
#include "content/shell/LoadingCover.h"
#include "content/ui/PanelBuilder.h"
#include "content/ui/SortingOrders.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/session/SceneExit.h"
#include "game/shell/LoadAnimControl.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;

// Builds the closing screen of the campaign: a camera with a plain background, a framed message
// with two stars, and one button to the main menu. The loading cover is made before the message,
// because the button's listener needs it to leave the scene.
constexpr Color kSkyColor{0.05f, 0.07f, 0.12f, 1.0f};
constexpr Color kFrameColor{0.08f, 0.09f, 0.12f, 0.92f};
constexpr Color kTitleColor{1.0f, 0.84f, 0.30f, 1.0f};
constexpr Color kButtonColor{0.20f, 0.55f, 0.25f, 1.0f};

void PlaceCamera() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>()->backgroundColor = kSkyColor.ToVector4();
}

// A gold star on each side of the title.
void PlaceStars(GameObject& frame) {
    // The stars name their sprite by kBonusStarIconName, so the icons are registered before it is
    // used.
    RegisterGuideIcons();
    // At 64 wide, the right star spans x 278 to 342, inside the frame's half width of 380.
    for (const float x : {-310.0f, 310.0f}) {
        engine::Image* star = InfoPanel("Star", frame, kCentre, {x, 112.0f}, {64.0f, 64.0f}, kTitleColor)
                                  .GetComponent<engine::Image>();
        star->sprite = kBonusStarIconName;
        star->preserveAspect = true;
    }
}

void PlaceScreen(LoadAnimControl* screen) {
    GameObject& canvas = *GameObject::Create("CampaignCompleteCanvas");
    MakeScreenCanvas(canvas, kHudSortingOrder);
    GameObject& frame = Panel("Frame", canvas, kCentre, {0.0f, 0.0f}, {760.0f, 400.0f}, kFrameColor);
    engine::Text* title = Label("Title", frame, {0.0f, 110.0f}, {700.0f, 80.0f}, 56, "Campaign Complete");
    title->color = kTitleColor.ToVector4();
    PlaceStars(frame);
    // The level count is fixed text and does not follow the campaign's catalogue.
    Label("Thanks", frame, {0.0f, 30.0f}, {700.0f, 44.0f}, 28, "All 20 levels cleared. Thank you for playing!");
    Label("WhatsNext", frame, {0.0f, -15.0f}, {700.0f, 40.0f}, 24, "Survival maps wait in the level select.");
    engine::Button& menu =
        MakeButton("MainMenuButton", frame, kCentre, {0.0f, -115.0f}, {280.0f, 72.0f}, kButtonColor, "Main Menu", 30);
    // The listener keeps a Ref instead of the raw pointer and resolves it when pressed, so a
    // destroyed cover is not reached through a stale pointer.
    menu.onClick.AddListener(
        [cover = engine::Ref<LoadAnimControl>(screen)] { session::LeaveTo(cover.Get(), kMainMenuScene); });
}

}  // namespace

void BuildCampaignEndScene() {
    PlaceAudioManager();
    PlaceCamera();
    PlaceShellPieces();
    // The cover takes default options here, while the menu and playing scenes set isShowAd.
    PlaceScreen(PlaceLoadingCover({}));
}

}  // namespace content
