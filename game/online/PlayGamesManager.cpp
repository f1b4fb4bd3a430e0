// Reporting achievements and leaderboard scores to the game service.
#include "game/online/PlayGamesManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/online/GPGSIds.h"
#include "game/online/OnlineServiceLookup.h"

// Binds the game to the platform's game service: one surviving instance signs in, then forwards
// achievements and scores. Awake settles which copy lives on and fills only the settings left
// empty, so configured values win over the GPGSIds defaults. Start finds the service, shares it
// through the static weak handle and begins the sign-in. The reporting and display methods go
// through SignedInPlatform at the moment of the call, so they do nothing until that sign-in has
// succeeded.
void PlayGamesManager::Awake() {
    if (!Instance) {
        engine::Object::DontDestroyOnLoad(&gameObject());
        Instance = this;
        if (leaderboardID.empty()) leaderboardID = GPGSIds::leaderboard_high_score;
        if (archievementLists.empty()) archievementLists = GPGSIds::AchievementTable();
    } else if (Instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
    }
}

void PlayGamesManager::Start() {
    // A surplus copy has only been asked to go in Awake; this keeps it from starting a second
    // sign-in should Start still run.
    if (Instance.Get() != this) return;
    // The handle is static, so activation is skipped while an earlier start's service is still
    // alive.
    if (platform.expired()) {
        std::shared_ptr<services::GameService> service = online::FindGameService();
        if (!service) {
            engine::Log::Info("Game service not started; achievements are off");
            return;
        }
        service->Activate();
        service->SetDebugLog(true);
        platform = service;
    }
    if (std::shared_ptr<services::GameService> service = platform.lock()) {
        // The only sign-in of the run: after a failure achievements stay off until the next start.
        service->Authenticate([](bool success) {
            engine::Log::Info(success ? "Logged in successfully" : "Login Failed");
        });
    }
}

void PlayGamesManager::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

// Locking gives the caller shared ownership, so the service cannot vanish between this check and
// the call made on it.
std::shared_ptr<services::GameService> PlayGamesManager::SignedInPlatform() const {
    std::shared_ptr<services::GameService> service = platform.lock();
    return service && service->IsAuthenticated() ? service : nullptr;
}

// One milestone may have several table entries, so the loop runs on after a match.
void PlayGamesManager::UnlockAchievement(ArchievementType archievementType) {
    for (const ArchievementList& entry : archievementLists) {
        if (entry.archievementType != archievementType) continue;
        // Asked per entry: a sign-out in between drops the rest.
        if (std::shared_ptr<services::GameService> service = SignedInPlatform())
            service->ReportProgress(entry.archievementCode, 100.0, [](bool) {});
    }
}

void PlayGamesManager::UnlockAchievementMaps(int mapID) {
    if (mapID < 1 || mapID > 20) return;
    // Relies on the twenty level milestones being consecutive in the enum: map 1 adds 0 to
    // CompleteLevel1, map 20 adds 19.
    UnlockAchievement(static_cast<ArchievementType>(static_cast<int>(ArchievementType::CompleteLevel1) + mapID - 1));
}

void PlayGamesManager::ShowAchievements() {
    if (std::shared_ptr<services::GameService> service = SignedInPlatform()) service->ShowAchievementsUI();
}

void PlayGamesManager::AddScoreToLeaderboard() {
    if (std::shared_ptr<services::GameService> service = SignedInPlatform())
        service->ReportScore(static_cast<std::int64_t>(playerScore), leaderboardID, [](bool) {});
}

void PlayGamesManager::ShowLeaderboard() {
    if (std::shared_ptr<services::GameService> service = SignedInPlatform()) service->ShowLeaderboardUI();
}
