// The level select screen and its arsenal.
#include "game/progression/LevelSelector.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/map/LevelDataStorage.h"
#include "game/online/PlayGamesManager.h"
#include "game/session/SceneExit.h"
#include "game/shell/LoadAnimControl.h"

namespace {

// Drives the level select screen and its arsenal from PlayerPrefs, which holds the campaign and
// survival progress, the player level, the skill points and the turret skills. Start takes the
// widget components from their objects before it locks buttons and fills labels, because the label
// code writes to those components. A level button ends in LoadScene. An upgrade takes three calls:
// SetSkillPoint shows a turret and remembers its id, SetSkillPointToPlayerPref packs that id and
// the skill into selectedYesNo, and AreYouSure unpacks the code, pays for the level and redraws
// both panels from the store.
constexpr int kHighestPlayerLevel = 50;
constexpr int kSkillLevels = 5;
constexpr int kOperationScene = 2;
// Both the place of the rate-of-fire button in buttons and the highest button id
// SetSkillPointToPlayerPref accepts.
constexpr int kRateOfFireButton = 2;

struct TurretSkills {
    const char* name;
    const char* keyPrefix;
    // False hides the upgrade button, keeps the shown level at 0 and makes AreYouSure close
    // without a purchase.
    bool hasRateOfFire;
};

// By turret id: the name the arsenal shows and the prefix of its skill keys in the store.
constexpr std::array<TurretSkills, 5> kTurrets{{
    {"Machine Gun Turret", "MGT", true},
    {"Laser Turret", "LT", false},
    {"Quad Turret", "QGT", true},
    {"Rocket Turret", "RT", true},
    {"Slow Turret", "ST", false},
}};

void Show(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Locks every button whose number (index + 1) is above reached and shows its overlay.
void LockAbove(int reached, const std::vector<engine::Ref<engine::Button>>& levelButtons,
               const std::vector<engine::Ref<engine::GameObject>>& locks) {
    for (std::size_t k = 0; k < levelButtons.size(); ++k) {
        // Levels count from 1 and indices from 0: with reached 3, indices 0 to 2 are skipped and
        // index 3, level 4, is the first one locked.
        if (static_cast<int>(k) + 1 <= reached) continue;
        if (levelButtons[k]) levelButtons[k]->interactable = false;
        // The overlay list may be shorter than the button list; a button past its end is locked
        // without an overlay.
        if (k < locks.size()) SetActive(locks[k], true);
    }
}

// A skill's two labels: its progress ("3/5") always, its bonus ("%3") only for a level the
// skill can have.
void ShowSkillRow(int skillLevel, const engine::Ref<engine::Text>& progress, const engine::Ref<engine::Text>& bonus) {
    Show(progress, std::to_string(skillLevel) + "/" + std::to_string(kSkillLevels));
    if (skillLevel >= 0 && skillLevel <= kSkillLevels) Show(bonus, "%" + std::to_string(skillLevel));
}

// The store key of an upgrade code (10 x (1 + skill) + turret id); empty for a code outside the
// table. The rate of fire the laser and the slow turret lack is told by IsMissingRateOfFire.
std::string SkillKey(int upgradeCode) {
    constexpr std::array<const char*, 3> kSkillNames{"Damage", "Range", "RateOfFire"};
    // The upper bound is 10 x (1 + 3) = 40, so codes 10 to 39 pass. Code 23 gives skill 1 and
    // turret 3, hence "RTRange"; code 27 passes here but fails the turret check below.
    if (upgradeCode < 10 || upgradeCode >= 10 * (1 + static_cast<int>(kSkillNames.size()))) return "";
    const int skill = upgradeCode / 10 - 1;
    const int turretId = upgradeCode % 10;
    if (turretId >= static_cast<int>(kTurrets.size())) return "";
    return std::string(kTurrets[turretId].keyPrefix) + kSkillNames[skill];
}

// Codes 31 and 34.
bool IsMissingRateOfFire(int upgradeCode) {
    if (upgradeCode < 30 || upgradeCode >= 40) return false;
    const int turretId = upgradeCode % 10;
    // A turret digit of 5 to 9 answers false, which leaves it to SkillKey to reject the code.
    return turretId < static_cast<int>(kTurrets.size()) && !kTurrets[turretId].hasRateOfFire;
}

}  // namespace

void LevelSelector::Start() {
    if (turretName) turretNameText = turretName->GetComponent<engine::Text>();
    if (_turretImage) turretImage = _turretImage->GetComponent<engine::Image>();
    if (ProgressBar) slider = ProgressBar->GetComponent<engine::Slider>();
    LevelUnlockServices();
    SetupLabels();
}

void LevelSelector::LevelUnlockServices() {
    // LockAbove only ever shows overlays, so all of them are hidden first.
    for (const auto& lock : levelLock) SetActive(lock, false);
    for (const auto& lock : levelLockSurvival) SetActive(lock, false);
    // The default of 1 leaves the first level open when no progress is stored.
    LockAbove(engine::PlayerPrefs::GetInt("levelReached", 1), levelButtons, levelLock);
    LockAbove(engine::PlayerPrefs::GetInt("levelReachedSurvival", 1), levelButtonsSurvival, levelLockSurvival);
}

void LevelSelector::SetupLabels() {
    SetActive(areYouSure, false);
    Show(notEnoghtSkillPointText, "");
    // A stored level of 0 or less marks a first run. Once it is 1, later visits skip this block
    // and the free skill point is not given again.
    if (engine::PlayerPrefs::GetInt("CoreXP", 0) <= 0) {
        engine::PlayerPrefs::SetInt("CoreXP", 1);
        engine::PlayerPrefs::SetInt("CoreSkillPoint", 1);
    }
    // Read after the first-run values are written and before SetLevel, which draws the bar from
    // currentXP.
    level = engine::PlayerPrefs::GetInt("CoreXP", 0);
    currentXP = engine::PlayerPrefs::GetFloat("CoreCurrentXP", 0.0f);
    currentSkillPoint = engine::PlayerPrefs::GetInt("CoreSkillPoint", 0);
    SetLevel(level);
    SetSkillPoint(0);
}

void LevelSelector::SetLevel(int _getLvl) {
    // The label shows the stored level while the bar is scaled by _getLvl; the calls in
    // SetupLabels and AreYouSure pass the stored level, so the two agree.
    const int storedLevel = engine::PlayerPrefs::GetInt("CoreXP", 0);
    Show(levelText, "Level : " + std::to_string(storedLevel));
    Show(skillPointText, std::to_string(engine::PlayerPrefs::GetInt("CoreSkillPoint", 0)));
    xpToNextLevel = levelAndXP.GetMaxXP(_getLvl);
    if (slider) {
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(xpToNextLevel);
        slider->SetWholeNumbers(true);
        slider->SetValue(currentXP);
    }
    Show(currentXPText, "% " + engine::TextFormat::Fixed(currentXP * 100.0 / xpToNextLevel, 2, 2));
    // Written after the percentage so that it replaces it at the top level.
    if (storedLevel == kHighestPlayerLevel) Show(currentXPText, "Max");
}

void LevelSelector::Select(int levelName) {
    if (levelName <= 100) {
        // Campaign levels share one scene, so the chosen number has to be stored before that scene
        // is loaded.
        if (LevelDataStorage* selection = LevelDataStorage::Instance.Get()) selection->SetLevel(levelName);
        LoadScene(kOperationScene);
        return;
    }
    // Survival maps 1 to 3 sit at build indices 4 to 6.
    if (levelName <= 103) LoadScene(levelName - 97);
}

void LevelSelector::LoadScene(int buildIndex) {
    if (LoadAnimControl* cover = loadAnimControl.Get()) {
        cover->LoadTo(buildIndex);
        return;
    }
    session::LeaveTo(buildIndex);
}

void LevelSelector::SetSkillPoint(int _GetTurretID) {
    if (_GetTurretID < 0 || _GetTurretID >= static_cast<int>(kTurrets.size())) return;
    const TurretSkills& turret = kTurrets[_GetTurretID];
    const std::string prefix = turret.keyPrefix;
    damageLevel = engine::PlayerPrefs::GetInt(prefix + "Damage", 0);
    rangeLevel = engine::PlayerPrefs::GetInt(prefix + "Range", 0);
    // A turret without the skill counts as level 0 and its key is not read.
    rateOfFireLevel = turret.hasRateOfFire ? engine::PlayerPrefs::GetInt(prefix + "RateOfFire", 0) : 0;

    // Kept for SetSkillPointToPlayerPref, which is told only the button.
    selectedTurretID = _GetTurretID;
    if (turretImage && _GetTurretID < static_cast<int>(turretSprite.size())) {
        turretImage->sprite = turretSprite[_GetTurretID];
    }
    Show(turretNameText, turret.name);
    if (kRateOfFireButton < static_cast<int>(buttons.size())) SetActive(buttons[kRateOfFireButton], turret.hasRateOfFire);
    Show(notSupportText, turret.hasRateOfFire ? "Rate Of Fire" : "-");

    ShowSkillRow(damageLevel, damageUpgradeLevelText, damageText);
    ShowSkillRow(rangeLevel, rangeUpgradeLevelText, rangeText);
    if (turret.hasRateOfFire) {
        ShowSkillRow(rateOfFireLevel, rateOfFireUpgradeLevelText, rateOfFireText);
    } else {
        // Clears what a previously shown turret left in these labels.
        Show(rateOfFireUpgradeLevelText, "");
        Show(rateOfFireText, "");
    }
}

void LevelSelector::SetSkillPointToPlayerPref(int _GetButtonID) {
    Show(notEnoghtSkillPointText, "");
    if (_GetButtonID < 0 || _GetButtonID > kRateOfFireButton) return;
    if (selectedTurretID < 0 || selectedTurretID >= static_cast<int>(kTurrets.size())) return;
    // Rate of fire (2) on the quad turret (2) gives 10 x 3 + 2 = 32. Nothing is paid until
    // AreYouSure runs.
    selectedYesNo = 10 * (1 + _GetButtonID) + selectedTurretID;
    SetActive(areYouSure, true);
}

void LevelSelector::AreYouSure() {
    Show(notEnoghtSkillPointText, "");
    // The point check comes first: without a point even a capped skill says there is no point.
    if (engine::PlayerPrefs::GetInt("CoreSkillPoint", 0) <= 0) {
        Show(notEnoghtSkillPointText, "Not Enoght Skill Point");
    } else if (IsMissingRateOfFire(selectedYesNo)) {
        // Has to be tested before SkillKey, which would build the key "LTRateOfFire" for code 31
        // and let a point be spent on it.
        SetActive(areYouSure, false);
    } else if (const std::string key = SkillKey(selectedYesNo); key.empty()) {
        // No skill is pending: the panel stays as it is.
    } else if (engine::PlayerPrefs::GetInt(key, 0) >= kSkillLevels) {
        Show(notEnoghtSkillPointText, "Skill Max");
    } else {
        // The checks above leave at least one point and a skill level below 5 here, so neither
        // value can leave its range.
        engine::PlayerPrefs::SetInt(key, engine::PlayerPrefs::GetInt(key, 0) + 1);
        engine::PlayerPrefs::SetInt("CoreSkillPoint", engine::PlayerPrefs::GetInt("CoreSkillPoint", 0) - 1);
        if (PlayGamesManager* bridge = PlayGamesManager::Instance.Get())
            bridge->UnlockAchievement(ArchievementType::UpgradeTurretPassiveSkil);
        SetActive(areYouSure, false);
    }
    // Runs after every outcome, so the labels follow the store whether or not something was
    // bought.
    SetLevel(engine::PlayerPrefs::GetInt("CoreXP", 0));
    SetSkillPoint(selectedTurretID);
}
