// Plays the report's games, several at once, each in a fresh temporary folder of its own (its data
// folder and its error output) that is removed afterwards, so that no game sees another's progress.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/report/RunOutcome.h"
#include "tools/report/PlannedGame.h"

namespace report {

struct RunnerSettings {
    std::string game;  // the game executable
    int jobs = 1;      // games played at once [Limits: >= 1]
    RunCaps caps;
    double timeoutSeconds = 600.0;  // wall seconds per game
};

class ReportRunner {
public:
    // Called after each game, one call at a time, in the order the games end.
    using Progress = std::function<void(const RunOutcome&)>;

    explicit ReportRunner(RunnerSettings settings) : settings_(std::move(settings)) {}

    // One outcome per game, in the order of `runs`.
    std::vector<RunOutcome> Play(const std::vector<PlannedGame>& runs, const Progress& progress = {}) const;

    // The same game, alone: its folder made, the game run in it, the folder removed.
    RunOutcome PlayOne(const PlannedGame& planned) const;

private:
    RunnerSettings settings_;
};

// The order that keeps the cores busy: the games likely to last longest first (survival, then the
// full player's campaign levels), so that short ones fill the gaps at the end.
std::vector<std::size_t> StartOrder(const std::vector<PlannedGame>& runs);

}  // namespace report
