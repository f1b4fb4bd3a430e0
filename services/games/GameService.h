// The platform game service: the player's achievements and the service's own leaderboards.
// Main thread; every callback runs on the main thread, never inside the call that takes it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "services/core/Notification.h"

namespace services {

struct AchievementState {
    std::string id;
    // 0 to 100.
    double percent = 0.0;
    bool unlocked = false;
};

// The service's own screens, which a backend without screens asks the game to show instead.
enum class GameServiceScreen : std::uint8_t { Achievements, Leaderboards };

class GameService {
public:
    using Callback = std::function<void(bool success)>;

    virtual ~GameService() = default;

    // Sets the service up with its default client configuration (once; later calls do nothing).
    virtual void Activate() = 0;
    virtual void SetDebugLog(bool enabled) = 0;

    // Signs the local player in to the game service; `done` gets success or failure.
    virtual void Authenticate(Callback done) = 0;
    virtual bool IsAuthenticated() const = 0;

    // Reports an achievement's progress in percent [Limits: 0 <= percent <= 100; 100 unlocks].
    // Progress never goes back. Fails (and keeps nothing) while not authenticated or for an empty id.
    virtual void ReportProgress(const std::string& achievementId, double percent, Callback done) = 0;
    // Adds `steps` to an incremental achievement of `totalSteps` steps.
    virtual void IncrementAchievement(const std::string& achievementId, int steps, int totalSteps, Callback done) = 0;
    // Posts a score to a leaderboard; the service keeps the best one.
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, Callback done) = 0;

    // Every achievement the player has made progress on, by id.
    virtual std::vector<AchievementState> Achievements() const = 0;
    // The best score posted to a leaderboard, or 0.
    virtual std::int64_t BestScore(const std::string& leaderboardId) const = 0;

    // Opens the service's screen; a backend without screens raises screenRequested instead, so the
    // game can show its own menu screen (Achievements() lists what it needs).
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
    virtual Notification<GameServiceScreen>& screenRequested() = 0;
};

}  // namespace services
