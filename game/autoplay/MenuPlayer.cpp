// The run's built-in player: its look at the screen, its decisions and its taps.
#include "game/autoplay/MenuPlayer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/map/LevelDataProvider.h"
#include "game/session/GameManager.h"
#include "game/shell/LoadAnimControl.h"

namespace {

constexpr int kMainMenuScene = 1;
constexpr int kCampaignEndScene = 3;
// Below this alpha the loading screen's cover no longer stands over the screen.
constexpr float kCoverGone = 0.01f;
// After a tap on an end panel, how long (unscaled seconds) the scene has to begin leaving before
// the tap counts as lost and is made again. A second tap on next level would skip a level.
constexpr float kEndTapPatience = 5.0f;

// How long (unscaled seconds) a panel that opens and closes with one button gets to open.
constexpr float kPanelPatience = 2.0f;
// Panels of the title screen that only stand in the way, with the button that closes each.
constexpr std::array<std::pair<const char*, const char*>, 3> kStrayPanels{{
    {"SettingsPanel", "SettingsCloseButton"},
    {"MessageArea", "MessageCloseButton"},
    {"ResetConfirmPanel", "ResetNoButton"},
}};

bool Shown(const std::string& name) { return engine::GameObject::Find(name) != nullptr; }

void Say(const std::string& line) { engine::Log::Info("menu autoplay: " + line); }

int CurrentLevel() { return LevelDataProvider::Instance ? LevelDataProvider::Instance->getLevel : 0; }

std::string LevelName(int level) { return "level " + std::to_string(level); }

}  // namespace

void MenuPlayer::Awake() {
    if (instance && instance.Get() != this) {
        Say("a menu player already plays this run; the second one leaves");
        engine::Object::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::Object::DontDestroyOnLoad(&gameObject());
}

// ---- what it sees ----------------------------------------------------------------------------

bool MenuPlayer::SceneSettled() {
    const engine::Scene scene = engine::SceneManager::GetActiveScene();
    const float now = engine::Time::unscaledTime();
    if (scene.handle != sceneHandle_) {
        sceneHandle_ = scene.handle;
        sceneArrivedAt_ = now;
        lastOnceLine_.clear();
        Say("scene " + std::to_string(scene.buildIndex) + " (" + scene.name + ") has arrived");
        return false;
    }
    if (const LoadAnimControl* screen = LoadAnimControl::current.Get())
        if (screen->leaving() || screen->coverAlpha() > kCoverGone) return false;
    return now - sceneArrivedAt_ >= settlePause;
}

int MenuPlayer::SkillPoints() const { return engine::PlayerPrefs::GetInt("CoreSkillPoint", 0); }

bool MenuPlayer::WantsToSpend() const { return SkillPoints() > 0 && plan_.Next().has_value(); }

int MenuPlayer::HighestUnlockedLevel() const {
    return std::clamp(engine::PlayerPrefs::GetInt("levelReached", 1), 1, lastCampaignLevel);
}

void MenuPlayer::LogOnce(const std::string& line) {
    if (line == lastOnceLine_) return;
    lastOnceLine_ = line;
    Say(line);
}

// ---- taps ------------------------------------------------------------------------------------

bool MenuPlayer::Tap(const std::string& name, const std::string& why) {
    engine::GameObject* widget = engine::GameObject::Find(name);
    auto* rect = widget ? widget->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) {
        missed_ = true;
        Say("there is no " + name + " to tap (" + why + "); look again in " +
            std::to_string(static_cast<int>(nextMissingPause_)) + " s");
        return false;
    }
    Say("tap " + name + " (" + why + ")");
    engine::InputFeed::Current().Tap(rect->screenRect().center());
    nextMissingPause_ = missingPause;
    return true;
}

// ---- the menu --------------------------------------------------------------------------------

engine::Routine MenuPlayer::MenuStep() {
    for (const auto& [panel, close] : kStrayPanels) {
        if (!Shown(panel)) continue;
        if (Tap(close, std::string("close the ") + panel)) co_await AfterTap();
        co_return;
    }
    const bool spend = WantsToSpend();
    if (Shown("AreYouSurePanel")) {
        if (Tap("NoButton", "a confirmation was left open")) co_await AfterTap();
        co_return;
    }
    if (Shown("ArsenalPanel")) {
        if (spend) {
            co_await BuySkill(*plan_.Next());
        } else if (Tap("ArsenalCloseButton", SkillPoints() > 0 ? "every skill of the plan is bought" : "no skill points left")) {
            co_await AfterTap();
        }
        co_return;
    }
    if (Shown("LevelSelectPanel")) {
        if (spend) {
            if (Tap("ArsenalButton", std::to_string(SkillPoints()) + " skill points to spend")) co_await AfterTap();
            co_return;
        }
        const int level = HighestUnlockedLevel();
        if (Tap("LevelButton" + std::to_string(level), LevelName(level) + ", the highest unlocked")) co_await AfterTap();
        co_return;
    }
    if (Tap("LevelSelectButton", "to the level select")) co_await AfterTap();
}

engine::Routine MenuPlayer::BuySkill(SkillChoice choice) {
    const int points = SkillPoints();
    Say("buy " + choice.Describe() + " level " + std::to_string(choice.level + 1) + " with one of " +
        std::to_string(points) + " skill points");
    if (!Tap("TurretTab" + std::to_string(choice.turret), "show the " + choice.TurretName())) co_return;
    co_await AfterTap();
    if (!Tap("SkillButton" + std::to_string(choice.skill), choice.Describe())) co_return;
    co_await AfterTap();
    if (!Tap("YesButton", "confirm " + choice.Describe())) co_return;
    co_await AfterTap();
    if (SkillPoints() == points - 1 && engine::PlayerPrefs::GetInt(choice.Key(), 0) == choice.level + 1) {
        ++skillsBought;
        Say("bought " + choice.Describe() + " level " + std::to_string(choice.level + 1) + "; " +
            std::to_string(SkillPoints()) + " skill points left");
        co_return;
    }
    // A tap that missed, or a refusal (a cap the plan did not know of, say): asked again a few
    // times at most.
    Say("the arsenal sold nothing" +
        std::string(plan_.Refused(choice) ? "; " + choice.Describe() + " is given up for this run" : "; try again"));
    if (Shown("AreYouSurePanel") && Tap("NoButton", "close the confirmation")) co_await AfterTap();
}

// ---- the game scenes -------------------------------------------------------------------------

void MenuPlayer::GiveTheSceneASessionPlayer(const Core::GameManager& manager) {
    if (AutoPlayer::instance || Core::GameManager::GameIsOver || !manager.isGameWin || !manager.isGameOver) return;
    engine::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>()->strategy = strategy;
    Say(LevelName(CurrentLevel()) + ": the session player (" + StrategyName(strategy) + ") takes over");
}

engine::Routine MenuPlayer::LeaveForTheMenu() {
    const std::string why = std::to_string(SkillPoints()) + " skill points to spend";
    if (Shown("ResumeButton")) {
        if (!Tap("MenuButton", "to the menu: " + why)) co_return;
        menuAfterNextLevel_ = false;
        co_await AfterTap();
        co_return;
    }
    if (!Tap("PauseButton", "pause, then the menu: " + why)) co_return;
    // A second tap would close the panel again: give it time to open.
    for (float waited = 0.0f; waited < kPanelPatience && !Shown("ResumeButton"); waited += lookInterval)
        co_await engine::WaitForSecondsRealtime(lookInterval);
}

engine::Routine MenuPlayer::SessionStep(Core::GameManager& manager) {
    if (menuAfterNextLevel_) {
        co_await LeaveForTheMenu();
        co_return;
    }
    const bool won = !manager.isGameWin;
    const bool lost = !manager.isGameOver;
    if (!won && !lost) {
        GiveTheSceneASessionPlayer(manager);
        co_return;
    }
    const int level = CurrentLevel();
    const float now = engine::Time::unscaledTime();
    if (endSceneHandle_ != sceneHandle_) {
        // The end panel has just come up: count it, and give it a moment to settle.
        endSceneHandle_ = sceneHandle_;
        endTappedAt_ = -kEndTapPatience;
        if (won) ++levelsWon;
        Say(LevelName(level) + (won ? " won (" + std::to_string(levelsWon) + " levels won)" : " lost"));
        co_await engine::WaitForSecondsRealtime(endPanelPause);
        co_return;
    }
    if (now - endTappedAt_ < kEndTapPatience) co_return;  // the scene has not begun to leave yet
    if (endTappedAt_ >= 0.0f) Say("the last tap changed nothing; tap again");
    co_await LeaveTheEndPanel(won, level);
}

engine::Routine MenuPlayer::LeaveTheEndPanel(bool won, int level) {
    const bool more = level < lastCampaignLevel;
    const bool tapped = !won ? Tap("RetryButton", LevelName(level) + " again")
                             : Tap("NextLevelButton", more ? "on to " + LevelName(level + 1) : "the campaign's last level is won");
    if (!tapped) co_return;
    endTappedAt_ = engine::Time::unscaledTime();
    if (won && more && WantsToSpend()) {
        menuAfterNextLevel_ = true;
        Say(std::to_string(SkillPoints()) + " skill points to spend: back to the menu once " + LevelName(level + 1) +
            " has arrived");
    }
    co_await AfterTap();
}

// ---- the run ---------------------------------------------------------------------------------

engine::Routine MenuPlayer::Play() {
    plan_ = SkillPlan(strategy);
    nextMissingPause_ = missingPause;
    Say("start (strategy " + StrategyName(strategy) + ")");
    while (true) {
        co_await engine::WaitForSecondsRealtime(lookInterval);
        if (!SceneSettled()) continue;
        const engine::Scene scene = engine::SceneManager::GetActiveScene();
        missed_ = false;
        if (scene.buildIndex == kCampaignEndScene) {
            Say("the campaign is complete (scene " + std::to_string(scene.buildIndex) + ", " + scene.name + "): " +
                std::to_string(levelsWon) + " levels won, " + std::to_string(skillsBought) +
                " skills bought; nothing more to tap");
            done_ = true;
            co_return;
        }
        if (scene.buildIndex == kMainMenuScene)
            co_await MenuStep();
        else if (Core::GameManager* manager = Core::GameManager::Instance.Get())
            co_await SessionStep(*manager);
        else
            LogOnce("scene " + std::to_string(scene.buildIndex) + " (" + scene.name + ") has nothing to play; wait");
        if (missed_) {
            co_await engine::WaitForSecondsRealtime(nextMissingPause_);
            nextMissingPause_ = std::min(nextMissingPause_ * 2.0f, longestMissingPause);
        }
    }
}
