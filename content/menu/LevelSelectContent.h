// The level select screen of the main menu: the player level panel on top, the twenty campaign
// level buttons and the three survival map buttons with their padlocks, the way to the arsenal
// and the way back to the title screen.
#pragma once

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class LevelSelector;

namespace content::menu {

inline constexpr int kCampaignLevelButtons = 20;
inline constexpr int kSurvivalMapButtons = 3;

struct LevelSelectScreen {
    engine::GameObject* screen = nullptr;
    LevelSelector* selector = nullptr;
    // Wired by the scene: it returns to the title screen.
    engine::Button* backButton = nullptr;
};

// The screen under `canvas`, closed; the title screen's level select button opens it.
LevelSelectScreen PlaceLevelSelect(engine::GameObject& canvas);

}  // namespace content::menu
