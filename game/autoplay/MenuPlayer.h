// The built-in player of a whole run: it starts in the main menu and plays the campaign through,
// only by taps. In the menu it opens the level select, spends its skill points in the arsenal
// (turret tab, skill button, yes) while it has some, and picks the highest campaign level
// unlocked. In a game scene it hands the session to a session player and, when the session ends,
// taps the victory panel's next level (or the defeat panel's retry). After a next level that left
// skill points to spend it goes back to the menu through the pause panel. It ends on the
// campaign's closing screen and taps nothing more. It waits for scene loads and the loading
// screen's fades (a tap then would be lost) and for the widgets it needs; a widget that is not
// there is logged and looked for again after a pause. It survives scene loads; one per run.
// On the online route it signs in instead, types its nickname into the nickname panel, plays
// survival map 1 until a defeat past round 20 writes its best round, and ends on a look at the
// leaderboard and the achievements, which it reads from their texts.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/autoplay/AutoPlayStrategy.h"
#include "game/autoplay/MenuRoute.h"
#include "game/autoplay/OnlineRoute.h"
#include "game/autoplay/SkillPlan.h"

namespace Core {
class GameManager;
}

class MenuPlayer : public engine::Component {
public:
    static inline engine::Ref<MenuPlayer> instance;

    // Set before the player starts; the session players it gives the game scenes play so.
    AutoPlayStrategy strategy = AutoPlayStrategy::Full;
    MenuRoute route = MenuRoute::Campaign;
    // The nickname the online route types first.
    std::string nickname = "AutoPlayer";
    // The campaign's last level: the level select offers no higher one.
    int lastCampaignLevel = 20;
    // Seconds, unscaled (the pause panel stops the game clock): between two looks at the
    // screen, after each tap, before tapping an end panel, and after a scene has arrived.
    float lookInterval = 0.25f;
    float tapPause = 0.3f;
    float endPanelPause = 1.0f;
    float settlePause = 0.5f;
    // The first pause before looking again for a missing widget; it doubles up to the longest.
    float missingPause = 1.0f;
    float longestMissingPause = 30.0f;

    // What the run achieved.
    int levelsWon = 0;
    int skillsBought = 0;
    // What the online route saw: the status panel's welcome, the nickname the panel took (empty:
    // none typed this run), the best survival round it reached, its own leaderboard row on the
    // last look, and the titles the achievements screen showed unlocked.
    bool signedIn = false;
    std::string acceptedNickname;
    int roundReached = 0;
    std::optional<BoardRow> boardRow;
    std::vector<std::string> unlockedAchievements;

    // Whether it has reached the end of its route: the campaign's closing screen, or the online
    // route's last look (a headless run stops there).
    bool done() const { return done_; }
    static bool CampaignComplete() { return instance && instance->done_; }
    static bool RouteComplete() { return instance && instance->done_; }
    // The name it looks for on the leaderboard.
    std::string OwnNickname() const;

protected:
    void Awake() override;
    void Start() override { StartCoroutine(Play()); }

private:
    engine::Routine Play();
    // One decision on the screen shown, carried out.
    engine::Routine MenuStep();
    // manager is read before the step's first wait only.
    engine::Routine SessionStep(Core::GameManager& manager);
    // Next level after a victory, retry after a defeat.
    engine::Routine LeaveTheEndPanel(bool won, int level);
    engine::Routine BuySkill(SkillChoice choice);
    engine::Routine LeaveForTheMenu();
    // The online route's step in the main menu.
    engine::Routine OnlineMenuStep();
    engine::Routine SignIn();
    engine::Routine EnterNickname();
    // Opens the leaderboard, reads map 1's table and closes it; on the last look also the
    // achievements screen.
    engine::Routine LookAtBoards(bool last);
    engine::Routine ReadAchievements();
    void Enter(OnlineStage stage);
    // Types into the text entry of that name through the input feed: clears it, then the text.
    // typed: whether the entry then shows exactly the text.
    engine::Routine TypeInto(const std::string& field, const std::string& text, bool& typed);
    static std::string RefusalShown();
    // Taps the widget of that name when it is there, and logs the tap or the miss. Returns
    // whether it tapped; the caller then waits AfterTap().
    bool Tap(const std::string& name, const std::string& why);
    engine::WaitForSecondsRealtime AfterTap() const { return engine::WaitForSecondsRealtime{tapPause}; }

    // Whether the active scene has arrived, its cover has faded and nothing is leaving it.
    bool SceneSettled();
    // Whether the widget of that name is shown and its button can be used.
    static bool Usable(const std::string& name);
    static bool StatusPanelWelcomes();
    static bool RecordArrived();
    static bool StatusPanelSaysOffline();
    static std::vector<BoardRow> ReadBoard();
    int SkillPoints() const;
    bool WantsToSpend() const;
    int HighestUnlockedLevel() const;
    void GiveTheSceneASessionPlayer(const Core::GameManager& manager);
    // "level N" of the campaign, or the online route's survival map.
    std::string SessionName() const;
    // The online route keeps the highest round of the survival game.
    void NoteTheRound(int round);
    // Logs a line once per scene (the same line again after a scene change).
    void LogOnce(const std::string& line);

    SkillPlan plan_{AutoPlayStrategy::Full};
    bool missed_ = false;
    float nextMissingPause_ = 0.0f;
    bool done_ = false;
    // Points to spend once the next level has arrived: it goes back to the menu from there.
    bool menuAfterNextLevel_ = false;
    int sceneHandle_ = 0;
    float sceneArrivedAt_ = 0.0f;
    // The scene whose end has been seen (a victory counted once), and when its end panel was
    // last tapped (unscaled seconds; negative: not yet).
    int endSceneHandle_ = 0;
    float endTappedAt_ = -1.0f;
    std::string lastOnceLine_;
    OnlineStage stage_ = OnlineStage::Gate;
    std::chrono::steady_clock::time_point signInTappedAt_;
    int signInTaps_ = 0;
    // The nickname attempt last confirmed on the panel; negative: none yet.
    int nicknameAttempt_ = -1;
    bool nicknameConfirmed_ = false;
    bool saidTargetRound_ = false;
    bool lastBoardRead_ = false;
};
