// The game service on this machine: achievements and best scores kept in "game-service.json" in
// the data folder ({"achievements": {id: percent}, "scores": {leaderboard: best}}), written
// atomically off the main thread. Authentication always succeeds unless a test scripts a failure.
// It has no screens of its own: the Show... calls raise screenRequested for the game's menu.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "services/core/WorkerThread.h"
#include "services/games/GameService.h"

namespace services {

class LocalGameService final : public GameService {
public:
    static constexpr const char* kFileName = "game-service.json";

    // Reads the file (a damaged one is reported, kept aside, and a fresh record started).
    explicit LocalGameService(std::filesystem::path dataFolder);

    void Activate() override { activated_ = true; }
    void SetDebugLog(bool enabled) override { debugLog_ = enabled; }
    void Authenticate(Callback done) override;
    bool IsAuthenticated() const override { return authenticated_; }
    void ReportProgress(const std::string& achievementId, double percent, Callback done) override;
    void IncrementAchievement(const std::string& achievementId, int steps, int totalSteps, Callback done) override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId, Callback done) override;
    std::vector<AchievementState> Achievements() const override;
    std::int64_t BestScore(const std::string& leaderboardId) const override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;
    Notification<GameServiceScreen>& screenRequested() override { return screenRequested_; }

    // The next authentication fails (tests).
    void FailNextAuthentication() { failNextAuthentication_ = true; }
    void WaitIdle() { worker_.WaitIdle(); }

private:
    void Load();
    // Saves the record off the main thread, then calls `done` with the outcome on the main thread.
    void SaveThen(Callback done);

    std::filesystem::path file_;
    bool activated_ = false;
    bool debugLog_ = false;
    bool authenticated_ = false;
    bool failNextAuthentication_ = false;
    bool keepFileAlone_ = false;  // a damaged file that could not be moved aside is never written over
    mutable std::mutex mutex_;
    std::map<std::string, double> achievements_;
    std::map<std::string, std::int64_t> scores_;
    Notification<GameServiceScreen> screenRequested_;
    WorkerThread worker_;
};

}  // namespace services
