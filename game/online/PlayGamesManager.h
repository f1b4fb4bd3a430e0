// The achievement bridge: signs the player in to the game service once per run, reports the
// milestones of play as unlocked achievements, and posts to and opens the service's own
// leaderboards. One lives across scenes; a later copy removes itself. Without the game service,
// or while the player is not signed in to it, every report is dropped: nothing is queued.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/online/ArchievementList.h"
#include "services/games/GameService.h"

class PlayGamesManager : public engine::Component {
public:
    static inline engine::Ref<PlayGamesManager> Instance;

    // Score posted by AddScoreToLeaderboard; set by the scene, never by the game.
    int playerScore = 0;
    // Leaderboard to post to; the high-score leaderboard's id by default.
    std::string leaderboardID;
    // The game service, set up by the first scene start of the run. Held weakly: the app owns it.
    static inline std::weak_ptr<services::GameService> platform;
    // The achievement table (the configured ids by default, see GPGSIds).
    std::vector<ArchievementList> archievementLists;

    // Reports every table entry of the milestone as unlocked (100 %) while the player is signed in.
    void UnlockAchievement(ArchievementType archievementType);
    // The campaign level win of map `mapID` [Limits: 1 <= mapID <= 20; others report nothing].
    void UnlockAchievementMaps(int mapID);
    void ShowAchievements();
    void AddScoreToLeaderboard();
    void ShowLeaderboard();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The service while the local player is signed in to it, else null.
    std::shared_ptr<services::GameService> SignedInPlatform() const;
};
