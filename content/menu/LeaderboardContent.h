// The leaderboards of the main menu: a button on the title screen opening a panel with three
// tables of the best survival rounds (maps 1, 2 and 3), ten rows each, and the screen component
// that fills them from the cloud.
#pragma once

namespace engine {
class GameObject;
}  // namespace engine

class LeaderBoardManager;

namespace content::menu {

// The button in `accountArea` (the title screen's layer under its dialogs), the panel under
// `canvas` (closed) and the component that fills it.
LeaderBoardManager& PlaceLeaderboard(engine::GameObject& canvas, engine::GameObject& accountArea);

}  // namespace content::menu
