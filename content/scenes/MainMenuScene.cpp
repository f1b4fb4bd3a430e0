// Building the main menu.
#include "content/scenes/MainMenuScene.h"

#include "content/menu/AchievementsPanelContent.h"
#include "content/menu/LeaderboardContent.h"
#include "content/menu/LevelSelectContent.h"
#include "content/menu/MenuButtons.h"
#include "content/menu/MenuData.h"
#include "content/menu/MenuLook.h"
#include "content/menu/OnlineManagerContent.h"
#include "content/menu/SettingsPanelContent.h"
#include "content/menu/SignInTestContent.h"
#include "content/menu/TitleScreenContent.h"
#include "content/menu/UpdatePromptContent.h"
#include "content/shell/AudioManagerContent.h"
#include "content/shell/LoadingCover.h"
#include "content/ui/PanelBuilder.h"
#include "content/ui/SortingOrders.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/map/LevelDataStorage.h"
#include "game/progression/LevelSelector.h"
#include "game/shell/LoadAnimControl.h"
#include "game/shell/MainMenu.h"

namespace content {
namespace {

using engine::GameObject;

void PlaceCamera() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>()->backgroundColor = menu::kBackdropColor.ToVector4();
    camera->AddComponent<engine::AudioListener>();
}

// The level chosen here must reach the campaign scene; the first holder of a run keeps it.
void PlaceSelectionHolder() { GameObject::Create("LevelDataStorage")->AddComponent<LevelDataStorage>(); }

}  // namespace

void BuildMainMenuScene() {
    // The sound table comes first: the menu's tune starts with it.
    PlaceAudioManager();
    PlaceCamera();
    PlaceSelectionHolder();
    GameObject& canvas = *GameObject::Create("MenuCanvas");
    MakeScreenCanvas(canvas, kHudSortingOrder);
    GameObject& menuObject = *GameObject::Create("MainMenu");
    const menu::TitleScreen title = menu::PlaceTitleScreen(canvas, menuObject, LoadMenuData());
    const menu::LevelSelectScreen levelSelect = menu::PlaceLevelSelect(canvas);
    GameObject& settings = menu::PlaceSettingsPanel(canvas);

    menu::SwitchesScreen(*title.levelSelectButton, *title.screen, *levelSelect.screen);
    menu::SwitchesScreen(*levelSelect.backButton, *levelSelect.screen, *title.screen);
    menu::Opens(*title.settingsButton, settings);
    // Signs the player in and keeps the cloud record in step; it outlives the menu.
    menu::PlaceOnlineManager(canvas, *title.accountArea, *title.playButton);
    // In the account area, so that the title screen's dialogs cover it as they cover Sign in.
    menu::Opens(menu::PlaceAchievementsButton(*title.accountArea), menu::PlaceAchievementsPanel(canvas));
    menu::PlaceUpdatePrompt(canvas, *title.menu);
    menu::PlaceSignInTest(canvas);
    menu::PlaceLeaderboard(canvas, *title.accountArea);

    PlaceShellPieces();
    LoadAnimControl* screen = PlaceLoadingCover({.isShowAd = true, .isAdmobEnableOnThisScene = true});
    title.menu->loadAnimControl = screen;
    levelSelect.selector->loadAnimControl = screen;
}

}  // namespace content
