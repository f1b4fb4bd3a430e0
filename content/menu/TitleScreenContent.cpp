// The title screen's layout and what its buttons call.
#include "content/menu/TitleScreenContent.h"

#include <string>

#include "content/menu/MenuButtons.h"
#include "content/menu/MenuData.h"
#include "content/menu/MenuLook.h"
#include "content/scenes/BuildList.h"
#include "content/ui/PanelBuilder.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/session/SceneExit.h"
#include "game/shell/LoadAnimControl.h"
#include "game/shell/MainMenu.h"

namespace content::menu {
namespace {

using engine::GameObject;

// Builds the title screen with its two dialogs and connects the buttons to a MainMenu component on
// a separate menu object. Most buttons call a MainMenu method through MenuAction, and those that
// change the stored progress then reload the menu scene. The level select and settings buttons get
// no listener here; they are returned in TitleScreen, together with the play button and the
// account area, for the caller to use. Creation order matters, since later children cover earlier
// ones.
constexpr engine::Vector2 kBottomLeft{0.0f, 0.0f};
constexpr engine::Vector2 kBottomRight{1.0f, 0.0f};
constexpr engine::Vector2 kTopRight{1.0f, 1.0f};
constexpr engine::Vector2 kColumnButton{320.0f, 64.0f};
// With this width, a button centred 115 from the edge keeps a margin of 20, and the second one at
// 320 starts 15 after the first ends.
constexpr engine::Vector2 kCornerButton{190.0f, 56.0f};

// The menu again, so every screen shows the store as it now is (after a reset or the unlock).
void ReloadMenu(MainMenu& menu) {
    // The animated loading cover is preferred when the menu has one; otherwise the scene is left
    // directly. The early return keeps the two from both starting a load.
    if (LoadAnimControl* cover = menu.loadAnimControl.Get()) {
        cover->LoadTo(kMainMenuScene);
        return;
    }
    session::LeaveTo(kMainMenuScene);
}

// A tap on the button reloads the menu after what its other listeners do.
void ThenReloads(engine::Button& button, MainMenu& menu) {
    // The menu is held by a Ref and tested on the tap, so nothing is reloaded if it is already
    // gone.
    button.onClick.AddListener([owner = engine::Ref<MainMenu>(&menu)] {
        if (owner) ReloadMenu(*owner);
    });
}

// A button of the given caption that calls `action` on the menu.
engine::Button& MenuAction(const std::string& name, GameObject& parent, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size, const engine::Color& color,
                           const std::string& caption, MainMenu& menu, void (MainMenu::*action)(),
                           int fontSize = kButtonFont) {
    engine::Button& button = MakeButton(name, parent, anchor, position, size, color, caption, fontSize);
    // The action is bound before the button is returned, so a listener the caller adds comes after
    // it. ThenReloads depends on this order.
    Bind(button, &menu, action);
    return button;
}

void PlaceHeading(GameObject& screen) {
    engine::Text* title = Label("Title", screen, {0.0f, 240.0f}, {900.0f, 96.0f}, 76, "CORE DEFENSE");
    title->color = kTitleColor.ToVector4();
    engine::Text* tagline = Label("Tagline", screen, {0.0f, 172.0f}, {900.0f, 36.0f}, 26, "Hold the roads. Keep the Core alive.");
    tagline->color = kQuietTextColor.ToVector4();
}

void PlaceVersion(GameObject& screen, MainMenu& menu) {
    engine::Text* caption = Label("VersionCaption", screen, {-190.0f, 36.0f}, {120.0f, 30.0f}, 20, "Version", kBottomRight);
    caption->color = kQuietTextColor.ToVector4();
    // Starts empty and is handed to the menu, unlike the fixed caption beside it.
    menu.versionText = Label("VersionText", screen, {-90.0f, 36.0f}, {120.0f, 30.0f}, 20, "", kBottomRight);
}

// The reset asks first: it deletes every key of the store.
void PlaceResetConfirmation(GameObject& screen, MainMenu& menu, engine::Button& resetButton) {
    // The dialog is a child of the title screen, not of the canvas, so it disappears with that
    // screen.
    GameObject& cover = ScreenCover("ResetConfirmPanel", screen, kDimColor);
    GameObject& frame = Panel("Frame", cover, kCentre, {0.0f, 0.0f}, {680.0f, 320.0f}, kFrameColor);
    engine::Text* title = Label("Question", frame, {0.0f, 100.0f}, {640.0f, 50.0f}, 36, "Reset all progress?");
    title->color = kErrorColor.ToVector4();
    Label("Warning1", frame, {0.0f, 30.0f}, {640.0f, 32.0f}, kTextFont, "Your player level, skills, unlocked levels");
    Label("Warning2", frame, {0.0f, -4.0f}, {640.0f, 32.0f}, kTextFont, "and options will be deleted for good.");
    engine::Button& yes = MenuAction("ResetYesButton", frame, kCentre, {-140.0f, -100.0f}, {240.0f, 68.0f}, kDangerColor,
                                     "Delete all", menu, &MainMenu::ResetALL);
    // This has to follow the binding of ResetALL: the progress is deleted first, and the reloaded
    // menu then shows the emptied store.
    ThenReloads(yes, menu);
    engine::Button& no = MakeButton("ResetNoButton", frame, kCentre, {140.0f, -100.0f}, {240.0f, 68.0f}, kButtonColor,
                                    "Keep", kButtonFont);
    Closes(no, cover);
    // The corner button only opens this question; the deletion hangs on the "Delete all" button
    // alone.
    Opens(resetButton, cover);
    cover.SetActive(false);
}

void PlaceMessageArea(GameObject& screen, MainMenu& menu) {
    GameObject& cover = ScreenCover("MessageArea", screen, kDimColor);
    GameObject& frame = Panel("Frame", cover, kCentre, {0.0f, 0.0f}, {760.0f, 360.0f}, kFrameColor);
    engine::Text* title = Label("Heading", frame, {0.0f, 124.0f}, {720.0f, 50.0f}, 34,
                                "What's new in version " + std::string(engine::Application::version()));
    title->color = kTitleColor.ToVector4();
    const char* lines[] = {"Twenty campaign levels and three survival maps",
                           "The arsenal: skill points buy lasting turret upgrades",
                           "Settings for the volume and the damage numbers"};
    // The lines sit at 56, 10 and -36. A fourth at -82 would reach down to -99 and run into the
    // close button, whose top is at -118 + 32 = -86.
    float y = 56.0f;
    for (const char* line : lines) {
        Label("Line", frame, {0.0f, y}, {720.0f, 34.0f}, kTextFont, line);
        y -= 46.0f;
    }
    engine::Button& close =
        MakeButton("MessageCloseButton", frame, kCentre, {0.0f, -118.0f}, {220.0f, 64.0f}, kPlayColor, "OK", kButtonFont);
    Closes(close, cover);
    // Unlike the reset dialog, this cover is not hidden here; the menu gets it through
    // messageArea, and its OK button closes it.
    menu.messageArea = &cover;
}

}  // namespace

TitleScreen PlaceTitleScreen(GameObject& canvas, GameObject& menuObject, const MenuData& data) {
    TitleScreen title;
    auto* menu = menuObject.AddComponent<MainMenu>();
    // The scene and the store link are set before any button that may need them is created.
    menu->levelToLoad = kOperationScene;
    menu->storeLink = data.storeLink;
    title.menu = menu;

    GameObject& screen = ScreenCover("TitleScreen", canvas, kBackdropColor);
    title.screen = &screen;
    PlaceHeading(screen);
    title.playButton = &MenuAction("PlayButton", screen, kCentre, {0.0f, 70.0f}, {360.0f, 84.0f}, kPlayColor, "Play", *menu, &MainMenu::Play, 36);
    // The column steps down by 80 from here, to -104, -184 and -264; buttons 64 high leave gaps of
    // 16.
    title.levelSelectButton =
        &MakeButton("LevelSelectButton", screen, kCentre, {0.0f, -24.0f}, kColumnButton, kButtonColor, "Level Select", kButtonFont);
    title.settingsButton =
        &MakeButton("SettingsButton", screen, kCentre, {0.0f, -104.0f}, kColumnButton, kButtonColor, "Settings", kButtonFont);
    MenuAction("StoreButton", screen, kCentre, {0.0f, -184.0f}, kColumnButton, kGoldColor, "Rate in the Store", *menu,
               &MainMenu::GoStore);
    MenuAction("QuitButton", screen, kCentre, {0.0f, -264.0f}, kColumnButton, kButtonColor, "Quit", *menu, &MainMenu::Quit);

    // A plain button without an action: PlaceResetConfirmation below receives it and makes it open
    // the question.
    engine::Button& reset =
        MakeButton("ResetButton", screen, kBottomLeft, {115.0f, 48.0f}, kCornerButton, kDangerColor, "Reset", kButtonFont);
    engine::Button& unlock = MenuAction("UnlockAllButton", screen, kBottomLeft, {320.0f, 48.0f}, kCornerButton,
                                        kButtonColor, "Unlock All", *menu, &MainMenu::UnlockALLlevel);
    // Added after UnlockALLlevel has been bound, so the reloaded menu already finds the levels
    // unlocked.
    ThenReloads(unlock, *menu);
    menu->_button_UnlockAllLevel = &unlock;
    MenuAction("MessageButton", screen, kTopRight, {-115.0f, -48.0f}, kCornerButton, kButtonColor, "What's New", *menu,
               &MainMenu::ShowMessage);
    PlaceVersion(screen, *menu);
    // Made before the dialogs, so that they cover what is placed in it.
    title.accountArea = &InfoPanel("AccountArea", screen, kCentre, {0.0f, 0.0f}, {1280.0f, 720.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
    PlaceResetConfirmation(screen, *menu, reset);
    PlaceMessageArea(screen, *menu);
    return title;
}

}  // namespace content::menu
