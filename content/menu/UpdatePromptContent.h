// The main menu's update prompt: the newest published version and a button to the store page.
#pragma once

namespace engine {
class GameObject;
}  // namespace engine

class MainMenu;

namespace content::menu {

// The prompt under `canvas` (hidden until a newer version is found) and the component that
// fetches the published version; the update button opens the store page through the menu.
engine::GameObject& PlaceUpdatePrompt(engine::GameObject& canvas, MainMenu& menu);

}  // namespace content::menu
