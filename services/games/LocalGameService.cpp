// The local game service.
#include "services/games/LocalGameService.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "services/core/LocalFiles.h"

namespace services {
namespace {

// Calls `done` on the main thread at the queue's next drain (never inside the call that took it).
void Answer(GameService::Callback done, bool success) {
    if (!done) return;
    engine::MainThreadQueue::Post([done = std::move(done), success] { done(success); });
}

// Fills the maps as it goes and returns false at the first wrong entry, so they may be half filled
// on failure. Load therefore passes temporary maps. A missing section counts as empty.
bool ReadRecord(const nlohmann::json& data, std::map<std::string, double>& achievements,
                std::map<std::string, std::int64_t>& scores) {
    if (!data.is_object()) return false;
    const nlohmann::json empty = nlohmann::json::object();
    // `data` is const, and operator[] on a const object must not be given a missing key. `empty`
    // is a named object so that the reference stays valid.
    const nlohmann::json& a = data.contains("achievements") ? data["achievements"] : empty;
    const nlohmann::json& s = data.contains("scores") ? data["scores"] : empty;
    if (!a.is_object() || !s.is_object()) return false;
    for (auto it = a.begin(); it != a.end(); ++it) {
        if (!it->is_number()) return false;
        // Numbers out of range are pulled in, not refused: 130 loads as 100.
        achievements[it.key()] = std::clamp(it->get<double>(), 0.0, 100.0);
    }
    for (auto it = s.begin(); it != s.end(); ++it) {
        // A fractional score such as 12.5 makes the whole record count as damaged.
        if (!it->is_number_integer()) return false;
        scores[it.key()] = it->get<std::int64_t>();
    }
    return true;
}

}  // namespace

LocalGameService::LocalGameService(std::filesystem::path dataFolder) : file_(std::move(dataFolder) / kFileName) { Load(); }

void LocalGameService::Load() {
    std::string problem;
    const std::optional<std::string> text = ReadWholeFile(file_, problem);
    // Neither text nor a problem means there is no record to load yet, so the maps stay empty.
    if (!text && problem.empty()) return;
    if (text) {
        std::map<std::string, double> achievements;
        std::map<std::string, std::int64_t> scores;
        // Text that is not JSON parses to a discarded value, which ReadRecord refuses because it
        // is not an object.
        if (ReadRecord(nlohmann::json::parse(*text, nullptr, false), achievements, scores)) {
            achievements_ = std::move(achievements);
            scores_ = std::move(scores);
            return;
        }
        problem = "not a record of achievements and scores";
    }
    std::string asideProblem;
    const auto aside = SetFileAside(file_, asideProblem);
    // SaveThen reads this flag and then refuses every write, so the damaged file keeps its
    // content.
    keepFileAlone_ = !aside;
    engine::Log::Error("Game service file " + file_.string() + " is damaged (" + problem + "); " +
                       (aside ? "kept it as " + aside->filename().string() : "it cannot be moved aside: " + asideProblem) +
                       " and started a fresh record");
}

// A scripted failure counts for one call only. It also ends an earlier sign-in, because
// `authenticated_` takes the outcome either way.
void LocalGameService::Authenticate(Callback done) {
    const bool success = !failNextAuthentication_;
    failNextAuthentication_ = false;
    authenticated_ = success;
    if (debugLog_) engine::Log::Info(success ? "Game service: signed in" : "Game service: sign-in failed");
    Answer(std::move(done), success);
}

void LocalGameService::ReportProgress(const std::string& achievementId, double percent, Callback done) {
    // NaN and infinities are refused here because clamping cannot give NaN a place in the range.
    // Finite values out of range are clamped below.
    if (!authenticated_ || achievementId.empty() || !std::isfinite(percent)) {
        Answer(std::move(done), false);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // A new id starts at 0. Taking the larger value keeps progress from going back: after 60,
        // a report of 40 leaves 60.
        double& kept = achievements_[achievementId];
        kept = std::max(kept, std::clamp(percent, 0.0, 100.0));
    }
    SaveThen(std::move(done));
}

void LocalGameService::IncrementAchievement(const std::string& achievementId, int steps, int totalSteps,
                                            Callback done) {
    if (!authenticated_ || achievementId.empty() || steps <= 0 || totalSteps <= 0) {
        Answer(std::move(done), false);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        double& kept = achievements_[achievementId];
        // Steps are turned into percent and added to what is kept. From 50, 1 step of 4 gives 75,
        // while 3 of 4 would give 125 and stops at 100.
        kept = std::min(100.0, kept + 100.0 * static_cast<double>(steps) / static_cast<double>(totalSteps));
    }
    SaveThen(std::move(done));
}

void LocalGameService::ReportScore(std::int64_t score, const std::string& leaderboardId, Callback done) {
    if (!authenticated_ || leaderboardId.empty()) {
        Answer(std::move(done), false);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // The first score is stored as it is, even when negative. Starting from 0 would turn a
        // first score of -5 into 0.
        auto [it, added] = scores_.try_emplace(leaderboardId, score);
        if (!added) it->second = std::max(it->second, score);
    }
    SaveThen(std::move(done));
}

std::vector<AchievementState> LocalGameService::Achievements() const {
    std::lock_guard lock(mutex_);
    std::vector<AchievementState> list;
    // The unlocked state is not stored but worked out from the percent. The map's order gives the
    // list sorted by id.
    for (const auto& [id, percent] : achievements_) list.push_back({id, percent, percent >= 100.0});
    return list;
}

std::int64_t LocalGameService::BestScore(const std::string& leaderboardId) const {
    std::lock_guard lock(mutex_);
    const auto found = scores_.find(leaderboardId);
    return found == scores_.end() ? 0 : found->second;
}

void LocalGameService::ShowAchievementsUI() {
    // Without a sign-in the request is dropped and no screen is asked for.
    if (authenticated_) screenRequested_.Post(GameServiceScreen::Achievements);
}

void LocalGameService::ShowLeaderboardUI() {
    if (authenticated_) screenRequested_.Post(GameServiceScreen::Leaderboards);
}

// Takes the whole record as text under the lock, so the worker never reads the maps. The memory
// already holds the change, and a failed write does not undo it: the next successful save includes
// it.
void LocalGameService::SaveThen(Callback done) {
    std::string text;
    {
        std::lock_guard lock(mutex_);
        text = nlohmann::json{{"achievements", achievements_}, {"scores", scores_}}.dump(2, ' ', false,
                                                                                         nlohmann::json::error_handler_t::replace);
    }
    // The job captures copies and no `this`, so it does not depend on the service's members.
    worker_.Run([file = file_, keepAlone = keepFileAlone_, text = std::move(text), done = std::move(done)]() mutable {
        std::string problem = "the damaged record could not be moved aside, so it is left as it is";
        // `problem` starts with the reason for the case where the write is skipped. Otherwise
        // WriteFileAtomically is given it to report its own.
        const bool saved = !keepAlone && WriteFileAtomically(file, text + "\n", /*ownerOnly=*/false, problem);
        if (!saved) engine::Log::Warning("Game service record not kept: " + problem);
        Answer(std::move(done), saved);
    });
}

}  // namespace services
