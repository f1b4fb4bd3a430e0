// The level select screen of the main menu: locks the campaign level and survival map buttons the
// player has not reached yet, shows the player level with its experience bar and unspent skill
// points, and starts the chosen level or map. It also carries the arsenal, where skill points buy
// permanent turret skills.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/session/LevelAndXP.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

class LoadAnimControl;

class LevelSelector : public engine::Component {
public:
    // The scene's loading screen; without one, a level or map is loaded directly.
    engine::Ref<LoadAnimControl> loadAnimControl;
    // Campaign level buttons: index k is level k + 1. Their locks share the indices.
    std::vector<engine::Ref<engine::Button>> levelButtons;
    // Survival map buttons: index k is map k + 1. Their locks share the indices.
    std::vector<engine::Ref<engine::Button>> levelButtonsSurvival;
    std::vector<engine::Ref<engine::GameObject>> levelLock;
    std::vector<engine::Ref<engine::GameObject>> levelLockSurvival;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> currentXPText;
    engine::Ref<engine::Text> skillPointText;
    // Holds the experience bar; slider is taken from it when the screen starts.
    engine::Ref<engine::GameObject> ProgressBar;
    engine::Ref<engine::Slider> slider;
    int level = 0;
    float currentXP = 0.0f;
    int currentSkillPoint = 0;
    float xpToNextLevel = 0.0f;
    LevelAndXP levelAndXP;

    // The arsenal.
    int selectedTurretID = 0;
    // The skill the confirmation panel would raise: 10 x (1 + skill) + turret id, skill 0 damage,
    // 1 range, 2 rate of fire.
    int selectedYesNo = 0;
    engine::Ref<engine::Text> notEnoghtSkillPointText;
    engine::Ref<engine::GameObject> areYouSure;
    // Holds the turret picture; turretImage is taken from it when the screen starts.
    engine::Ref<engine::GameObject> _turretImage;
    engine::Ref<engine::Image> turretImage;
    // Turret pictures by turret id.
    std::vector<std::string> turretSprite;
    // Holds the turret name; turretNameText is taken from it when the screen starts.
    engine::Ref<engine::GameObject> turretName;
    // Upgrade buttons: damage, range, rate of fire.
    std::vector<engine::Ref<engine::GameObject>> buttons;
    // Label of the rate-of-fire row.
    engine::Ref<engine::Text> notSupportText;
    engine::Ref<engine::Text> turretNameText;
    int damageLevel = 0;
    engine::Ref<engine::Text> damageText;
    engine::Ref<engine::Text> damageUpgradeLevelText;
    int rangeLevel = 0;
    engine::Ref<engine::Text> rangeText;
    engine::Ref<engine::Text> rangeUpgradeLevelText;
    int rateOfFireLevel = 0;
    engine::Ref<engine::Text> rateOfFireText;
    engine::Ref<engine::Text> rateOfFireUpgradeLevelText;

    // Locks every button above the level (or map) reached, with its overlay shown.
    void LevelUnlockServices();
    // Fills the player level panel; a first run starts the player at level 1 with one skill point.
    void SetupLabels();
    // Redraws the player level panel; the experience bar is scaled for player level _getLvl.
    void SetLevel(int _getLvl);
    // A level button (1 to 100) plays that campaign level; 101 to 103 start survival maps 1 to 3.
    void Select(int levelName);

    // Shows a turret's skills in the arsenal (0 to 4; other ids do nothing).
    void SetSkillPoint(int _GetTurretID);
    // Opens the confirmation for a skill of the shown turret: 0 damage, 1 range, 2 rate of fire.
    void SetSkillPointToPlayerPref(int _GetButtonID);
    // The confirmation's yes: one skill point buys one level of the pending skill, up to 5.
    void AreYouSure();

protected:
    void Start() override;

private:
    // Leaves for the scene of that build index through the loading screen, when there is one.
    void LoadScene(int buildIndex);
};
