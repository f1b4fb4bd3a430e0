// The report's games, played side by side.
#include "tools/report/ReportRunner.h"

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <numeric>
#include <thread>

#include "tools/report/ChildProcess.h"

namespace report {
namespace {

namespace fs = std::filesystem;

// A new, empty folder under the system's temporary folder; empty path when none can be made.
fs::path MakeTemporaryFolder(std::string& problem) {
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    if (error) {
        problem = "no temporary folder: " + error.message();
        return {};
    }
    // mkdtemp writes the chosen name over the six X's in place, so it needs a writable string, and
    // afterwards pattern holds the real path.
    std::string pattern = (base / "level-report-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        problem = "cannot make a temporary folder: " + std::string(std::strerror(errno));
        return {};
    }
    return pattern;
}

// A lower rank starts earlier: survival with a player other than idle is 0, the full player's
// campaign levels 1, other campaign levels and idle survival 2, idle campaign levels 3.
int Rank(const PlannedGame& planned) {
    if (planned.mode == GameMode::Survival) return planned.player == Player::Idle ? 2 : 0;
    return planned.player == Player::Idle ? 3 : (planned.player == Player::Full ? 1 : 2);
}

}  // namespace

std::vector<std::size_t> StartOrder(const std::vector<PlannedGame>& runs) {
    std::vector<std::size_t> order(runs.size());
    std::iota(order.begin(), order.end(), 0);
    // The sort moves indices, not games, so Play can still file each outcome under its place in
    // `runs`; equal ranks keep their order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return Rank(runs[a]) < Rank(runs[b]); });
    return order;
}

RunOutcome ReportRunner::PlayOne(const PlannedGame& planned) const {
    std::string problem;
    const fs::path folder = MakeTemporaryFolder(problem);
    if (folder.empty()) {
        // Without a folder the game counts as one that could not start, so the other games still
        // go on.
        ChildEnd end;
        end.startError = problem;
        return OutcomeOf(planned, end, settings_.timeoutSeconds);
    }
    const fs::path dataDir = folder / "data";
    std::error_code error;
    fs::create_directory(dataDir, error);
    const ChildEnd end = RunChildProcess(settings_.game, GameArguments(planned, settings_.caps, dataDir.string()),
                                         folder / "errors.txt", settings_.timeoutSeconds);
    // The error code keeps a failed removal from throwing, since an exception leaving a worker
    // thread would end the whole program.
    fs::remove_all(folder, error);
    return OutcomeOf(planned, end, settings_.timeoutSeconds);
}

std::vector<RunOutcome> ReportRunner::Play(const std::vector<PlannedGame>& runs, const Progress& progress) const {
    std::vector<RunOutcome> outcomes(runs.size());
    const std::vector<std::size_t> order = StartOrder(runs);
    std::atomic<std::size_t> next{0};
    std::mutex progressMutex;
    const auto work = [&] {
        // The atomic increment hands each position to one worker only, and a position past the end
        // stops that worker.
        for (std::size_t taken = next++; taken < order.size(); taken = next++) {
            const std::size_t index = order[taken];
            // No lock is needed: the vector already has its full size and no two workers get the
            // same index.
            outcomes[index] = PlayOne(runs[index]);
            if (!progress) continue;
            std::lock_guard lock(progressMutex);
            progress(outcomes[index]);
        }
    };
    std::vector<std::thread> workers;
    // With 8 jobs and 3 games this gives 3 threads, with no games none; a job count of 0 means one
    // thread here, not one per core.
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max(1, settings_.jobs)), runs.size());
    for (std::size_t i = 0; i < count; ++i) workers.emplace_back(work);
    // The workers use this function's locals by reference, so all must have ended before it
    // returns.
    for (std::thread& worker : workers) worker.join();
    return outcomes;
}

}  // namespace report
