// The run's built-in player: its look at the screen, its decisions and its taps.
#include "game/autoplay/MenuPlayer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/input/KeyCode.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/map/LevelDataProvider.h"
#include "game/online/FirebaseManager.h"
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
using StrayPanel = std::pair<const char*, const char*>;
constexpr std::array<StrayPanel, 3> kStrayPanels{{
    {"SettingsPanel", "SettingsCloseButton"},
    {"MessageArea", "MessageCloseButton"},
    {"ResetConfirmPanel", "ResetNoButton"},
}};

// The online route's patience: for a sign-in to answer before the button is tapped again (wall
// clock: the services answer in real time, and a headless run's clock runs far ahead of them;
// every late answer still signs in and synchronises the record, so a second tap comes only long
// after the first), and for the leaderboard to fill its rows once open (unscaled seconds); the
// most sign-in taps and nicknames it tries.
constexpr std::chrono::seconds kSignInPatience{20};
constexpr int kSignInTaps = 3;
constexpr float kBoardPatience = 2.0f;
constexpr int kNicknameAttempts = 5;
// The status panel line that says an account has signed in.
constexpr std::string_view kWelcomeLine = "Welcome";
// Lines that say no online service runs in this run.
constexpr std::string_view kNoInternetLine = "No internet connection";
constexpr std::string_view kOfflineLine = "playing offline";

bool Shown(const std::string& name) { return engine::GameObject::Find(name) != nullptr; }

// The first panel of the title screen shown that only stands in the way, or none.
const StrayPanel* ShownStrayPanel() {
    for (const StrayPanel& stray : kStrayPanels)
        if (Shown(stray.first)) return &stray;
    return nullptr;
}

void Say(const std::string& line) { engine::Log::Info("menu autoplay: " + line); }

std::string TextOf(const engine::GameObject* object) {
    const auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string();
}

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
    if (const StrayPanel* stray = ShownStrayPanel()) {
        if (Tap(stray->second, std::string("close the ") + stray->first)) co_await AfterTap();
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
        if (route == MenuRoute::Online) {
            if (Tap("SurvivalButton1", "survival map 1, to reach round " + std::to_string(OnlineRoute::kTargetRound)))
                co_await AfterTap();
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

// ---- the online route ------------------------------------------------------------------------

bool MenuPlayer::Usable(const std::string& name) {
    const engine::GameObject* widget = engine::GameObject::Find(name);
    const auto* button = widget ? widget->GetComponent<engine::Button>() : nullptr;
    return button && button->IsInteractable();
}

bool MenuPlayer::StatusPanelWelcomes() {
    return TextOf(engine::GameObject::Find("StatusText")).find(kWelcomeLine) != std::string::npos;
}

// A new record shows the nickname panel; a record made before is in the snapshot the manager
// read for the signed-in player. No widget says so, so this asks the manager.
bool MenuPlayer::RecordArrived() {
    FirebaseManager* online = FirebaseManager::Instance.Get();
    if (!online || !online->user || !online->isSnapShotReady || !online->snapshot) return false;
    return online->GetDataToDataBase(DatabaseType::Users, DatabaseSubType::Email).has_value();
}

bool MenuPlayer::StatusPanelSaysOffline() {
    const std::string lines = TextOf(engine::GameObject::Find("StatusText"));
    return lines.find(kNoInternetLine) != std::string::npos || lines.find(kOfflineLine) != std::string::npos;
}

std::string MenuPlayer::OwnNickname() const {
    if (!acceptedNickname.empty()) return acceptedNickname;
    // A record made in an earlier run brings its nickname down to the device.
    const std::string fromRecord = engine::PlayerPrefs::GetString("PlayerNickName", "");
    return fromRecord.empty() ? nickname : fromRecord;
}

void MenuPlayer::Enter(OnlineStage stage) {
    stage_ = stage;
    Say("online route: " + OnlineRoute::StageName(stage));
}

// The table of survival map 1, row by row, as its texts show it.
std::vector<BoardRow> MenuPlayer::ReadBoard() {
    std::vector<BoardRow> rows;
    const engine::GameObject* table = engine::GameObject::Find("SurvivalMap1");
    if (!table) return rows;
    for (const engine::Transform* row : table->transform().children()) {
        if (!row->gameObject().name().starts_with("Row") || row->childCount() < 3) continue;
        const auto text = [row](std::size_t i) { return TextOf(&row->GetChild(i)->gameObject()); };
        if (auto read = OnlineRoute::ReadRow(text(0), text(1), text(2))) rows.push_back(*read);
    }
    return rows;
}

engine::Routine MenuPlayer::SignIn() {
    if (signedIn) {
        Enter(OnlineStage::Record);
        co_return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (signInTaps_ > 0 && now - signInTappedAt_ < kSignInPatience) co_return;  // still answering
    if (signInTaps_ >= kSignInTaps) {
        LogOnce("no sign-in answered after " + std::to_string(kSignInTaps) + " taps; wait");
        co_return;
    }
    if (!Usable("SignInButton")) {
        LogOnce("the sign-in button cannot be used yet; wait");
        co_return;
    }
    if (signInTaps_ > 0) Say("the sign-in has not answered; tap again");
    if (!Tap("SignInButton", "sign in")) co_return;
    signInTappedAt_ = now;
    ++signInTaps_;
    co_await AfterTap();
}

engine::Routine MenuPlayer::TypeInto(const std::string& field, const std::string& text, bool& typed) {
    typed = false;
    if (!Tap(field, "type the nickname")) co_return;
    co_await AfterTap();
    const engine::GameObject* widget = engine::GameObject::Find(field);
    const auto* entry = widget ? widget->GetComponent<engine::InputField>() : nullptr;
    if (!entry) co_return;
    // One character goes per key press; the entry takes one press a frame.
    for (std::string left = entry->text(); engine::utf8::RemoveLastCharacter(left);) {
        engine::InputFeed::Current().KeyDown(engine::KeyCode::Backspace);
        co_await engine::NextFrame();
        engine::InputFeed::Current().KeyUp(engine::KeyCode::Backspace);
        co_await engine::NextFrame();
    }
    engine::InputFeed::Current().Text(text);
    co_await engine::NextFrame();
    // The entry may have lost its focus meanwhile, or be gone with its panel.
    const engine::GameObject* still = engine::GameObject::Find(field);
    const auto* shown = still ? still->GetComponent<engine::InputField>() : nullptr;
    typed = shown && shown->text() == text;
    if (!typed) Say("the entry shows '" + (shown ? shown->text() : std::string()) + "', not '" + text + "'");
}

engine::Routine MenuPlayer::EnterNickname() {
    if (!Shown("NickNameArea")) {
        if (nicknameAttempt_ >= 0 && nicknameConfirmed_) {
            acceptedNickname = OnlineRoute::NicknameForAttempt(nickname, nicknameAttempt_);
            Say("the nickname panel took " + acceptedNickname);
        } else {
            Say("the nickname panel has gone without a name");
        }
        Enter(OnlineStage::FirstLook);
        co_return;
    }
    // Still open after a confirm: the name was refused (taken, or too short or long for the
    // panel's own bounds); the next try adds a number.
    if (nicknameAttempt_ >= 0 && nicknameConfirmed_)
        Say("the nickname panel refused " + OnlineRoute::NicknameForAttempt(nickname, nicknameAttempt_) + " (" +
            RefusalShown() + ")");
    if (nicknameConfirmed_ || nicknameAttempt_ < 0) ++nicknameAttempt_;
    nicknameConfirmed_ = false;
    const bool giveUp = nicknameAttempt_ >= kNicknameAttempts;
    // An empty entry closes the panel without a name.
    const std::string name = giveUp ? "" : OnlineRoute::NicknameForAttempt(nickname, nicknameAttempt_);
    if (giveUp) {
        Say("no nickname was taken after " + std::to_string(kNicknameAttempts) + " tries; leave the panel empty");
        nicknameAttempt_ = -1;
    }
    bool typed = false;
    co_await TypeInto("NickNameInput", name, typed);
    if (!typed) co_return;  // typed again at the next look
    if (!Tap("NickNameConfirmButton", giveUp ? "close the panel" : "confirm " + name)) co_return;
    nicknameConfirmed_ = true;
    co_await AfterTap();
}

// Which of the nickname panel's error labels shows; the panel never hides one once shown.
std::string MenuPlayer::RefusalShown() {
    std::string shown;
    for (const char* label : {"ErrorNickNameUsed", "ErrorLessThanFour", "ErrorBigThanMax"}) {
        if (!Shown(label)) continue;
        shown += (shown.empty() ? "" : ", ") + TextOf(engine::GameObject::Find(label));
    }
    return shown.empty() ? "no error shown" : shown;
}

engine::Routine MenuPlayer::ReadAchievements() {
    if (!Shown("AchievementsPanel")) {
        if (Tap("AchievementsButton", "look at the achievements")) co_await AfterTap();
        co_return;
    }
    unlockedAchievements.clear();
    for (int i = 0;; ++i) {
        const engine::GameObject* line = engine::GameObject::Find("Achievement" + std::to_string(i));
        if (!line) break;
        if (auto title = OnlineRoute::UnlockedTitle(TextOf(line))) {
            unlockedAchievements.push_back(*title);
            Say("achievement unlocked: " + *title);
        }
    }
    Say(std::to_string(unlockedAchievements.size()) + " achievements unlocked; nothing more to tap");
    done_ = true;
    Enter(OnlineStage::Done);
}

engine::Routine MenuPlayer::LookAtBoards(bool last) {
    if (last && lastBoardRead_ && !Shown("LeaderboardPanel")) {
        co_await ReadAchievements();
        co_return;
    }
    if (!Shown("LeaderboardPanel")) {
        if (Tap("LeaderboardButton", last ? "the last look at the leaderboard" : "is " + OwnNickname() + " listed already?"))
            co_await AfterTap();
        co_return;
    }
    // The screen fills its rows a moment after the snapshot is there.
    co_await engine::WaitForSecondsRealtime(kBoardPatience);
    const std::vector<BoardRow> rows = ReadBoard();
    for (const BoardRow& row : rows)
        Say("leaderboard row " + std::to_string(row.rank) + ": " + row.name + " " + std::to_string(row.round));
    const std::optional<BoardRow> own = OnlineRoute::RowOf(rows, OwnNickname());
    if (own) Say(OwnNickname() + " is listed: rank " + std::to_string(own->rank) + ", round " + std::to_string(own->round));
    else Say(OwnNickname() + " is not on survival map 1's table");
    if (Tap("LeaderboardCloseButton", "close the leaderboard")) co_await AfterTap();
    if (last) {
        boardRow = own;
        lastBoardRead_ = true;
        co_return;
    }
    Enter(own && own->round >= OnlineRoute::kTargetRound ? OnlineStage::LastLook : OnlineStage::Play);
}

engine::Routine MenuPlayer::OnlineMenuStep() {
    if (const StrayPanel* stray = ShownStrayPanel()) {
        if (Tap(stray->second, std::string("close the ") + stray->first)) co_await AfterTap();
        co_return;
    }
    if (!signedIn && stage_ != OnlineStage::Done && StatusPanelSaysOffline()) {
        // Nothing online to do: the route ends where it stands rather than wait for a sign-in.
        Say("the status panel says the online services are not there; the online route ends here");
        done_ = true;
        Enter(OnlineStage::Done);
        co_return;
    }
    if (!signedIn && StatusPanelWelcomes()) {
        signedIn = true;
        Say("the status panel says an account is signed in");
    }
    // The panel comes up with a new record and stands over the menu until it has a name.
    if (Shown("NickNameArea") && stage_ != OnlineStage::Nickname) Enter(OnlineStage::Nickname);
    switch (stage_) {
        case OnlineStage::Gate:
            if (!Usable("PlayButton")) {
                LogOnce("the play button is not usable yet (the first record read); wait");
                co_return;
            }
            Enter(OnlineStage::SignIn);
            co_return;
        case OnlineStage::SignIn: co_await SignIn(); co_return;
        case OnlineStage::Record:
            if (RecordArrived()) Enter(OnlineStage::FirstLook);
            else LogOnce("wait for the cloud record");
            co_return;
        case OnlineStage::Nickname: co_await EnterNickname(); co_return;
        case OnlineStage::FirstLook: co_await LookAtBoards(false); co_return;
        case OnlineStage::Play: co_await MenuStep(); co_return;
        case OnlineStage::LastLook: co_await LookAtBoards(true); co_return;
        case OnlineStage::Done: co_return;
    }
}

// ---- the game scenes -------------------------------------------------------------------------

std::string MenuPlayer::SessionName() const {
    return route == MenuRoute::Online ? "survival map 1" : LevelName(CurrentLevel());
}

void MenuPlayer::GiveTheSceneASessionPlayer(const Core::GameManager& manager) {
    if (AutoPlayer::instance || Core::GameManager::GameIsOver || !manager.isGameWin || !manager.isGameOver) return;
    engine::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>()->strategy = strategy;
    Say(SessionName() + ": the session player (" + StrategyName(strategy) + ") takes over");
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
        NoteTheRound(manager.currentWave);
        co_return;
    }
    const int level = CurrentLevel();
    NoteTheRound(manager.currentWave);
    const float now = engine::Time::unscaledTime();
    if (endSceneHandle_ != sceneHandle_) {
        // The end panel has just come up: count it, and give it a moment to settle.
        endSceneHandle_ = sceneHandle_;
        endTappedAt_ = -kEndTapPatience;
        if (won) ++levelsWon;
        Say(SessionName() + (won ? " won (" + std::to_string(levelsWon) + " levels won)" : " lost"));
        co_await engine::WaitForSecondsRealtime(endPanelPause);
        co_return;
    }
    if (now - endTappedAt_ < kEndTapPatience) co_return;  // the scene has not begun to leave yet
    if (endTappedAt_ >= 0.0f) Say("the last tap changed nothing; tap again");
    co_await LeaveTheEndPanel(won, level);
}

void MenuPlayer::NoteTheRound(int round) {
    if (route != MenuRoute::Online) return;
    roundReached = std::max(roundReached, round);
    if (saidTargetRound_ || round < OnlineRoute::kTargetRound) return;
    saidTargetRound_ = true;
    Say("round " + std::to_string(round) + " reached; play on until the defeat writes the best round");
}

engine::Routine MenuPlayer::LeaveTheEndPanel(bool won, int level) {
    if (route == MenuRoute::Online && !won && roundReached >= OnlineRoute::kTargetRound) {
        if (!Tap("MenuButton", "round " + std::to_string(roundReached) + " is on the record: back to the menu")) co_return;
        endTappedAt_ = engine::Time::unscaledTime();
        Enter(OnlineStage::LastLook);
        co_await AfterTap();
        co_return;
    }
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
    Say("start (strategy " + StrategyName(strategy) + ", route " + RouteName(route) + ")");
    while (!done_) {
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
        if (scene.buildIndex == kMainMenuScene && route == MenuRoute::Online)
            co_await OnlineMenuStep();
        else if (scene.buildIndex == kMainMenuScene)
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
