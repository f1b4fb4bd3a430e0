// The main menu's achievements screen: every milestone with its state on the game service, opened
// from the title screen's achievements button.
#pragma once

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace content::menu {

// The screen under `canvas`, hidden; it reads the game service each time it opens, and opens when
// the game service asks for its achievements screen.
engine::GameObject& PlaceAchievementsPanel(engine::GameObject& canvas);
// The title screen's button that opens it (top left).
engine::Button& PlaceAchievementsButton(engine::GameObject& area);

}  // namespace content::menu
