// The main menu's title screen: the game's name, its version, the play, level select, settings,
// store and quit buttons, the reset with its confirmation, the unlock shortcut, and the panel
// with what is new in this version.
#pragma once

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class MainMenu;

namespace content {
struct MenuData;
}  // namespace content

namespace content::menu {

struct TitleScreen {
    engine::GameObject* screen = nullptr;
    MainMenu* menu = nullptr;
    // Wired by the scene once the screens they open exist.
    engine::Button* levelSelectButton = nullptr;
    engine::Button* settingsButton = nullptr;
    // Play, which the online services manager keeps disabled until its first read.
    engine::Button* playButton = nullptr;
    // An empty layer over the whole screen, below the screen's dialogs, for the sign-in widgets.
    engine::GameObject* accountArea = nullptr;
};

// The title screen under `canvas`, shown, with the menu component on `menuObject`.
TitleScreen PlaceTitleScreen(engine::GameObject& canvas, engine::GameObject& menuObject, const MenuData& data);

}  // namespace content::menu
