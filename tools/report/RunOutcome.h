// What one game of the report came to: the figures of its summary, or why there are none.
#pragma once

#include <optional>
#include <string>

#include "tools/report/PlannedGame.h"

namespace report {

// How the game's process ended, as the report saw it.
struct ChildEnd {
    std::string startError;     // why the process could not be started; empty when it ran
    bool timedOut = false;      // stopped by the report after its wall-time limit
    std::optional<int> status;  // exit status, when it exited
    std::optional<int> signal;  // the signal that ended it, when one did
    std::optional<std::string> summary;  // its last summary line, without the word "summary"
    std::string lastErrorLine;           // the last line it wrote to its error output
    double wallSeconds = 0.0;
};

struct RunOutcome {
    PlannedGame planned;
    // Empty when the game ended with a summary; else what went wrong ("timeout after 600 s",
    // "signal 11", "exit 2, no summary", "summary without a whole 'wave'").
    std::string error;
    std::string detail;       // the game's last error line, when its process failed
    std::string result;       // "victory", "defeat" or "running"
    int wave = 0;             // waves or rounds reached
    int waves = 0;            // the campaign level's waves; 0 when the summary has none (survival)
    double coreHealth = 0.0;  // Core health left
    int kills = 0;
    double moneySpent = 0.0;  // 0 when nobody built
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;

    bool failed() const { return !error.empty(); }
    bool Won() const { return !failed() && result == "victory"; }
    bool Lost() const { return !failed() && result == "defeat"; }
};

// Reads the outcome from how the game ended; a game that crashed, timed out (after
// `timeoutSeconds`), exited with a failure, or printed no summary or one the report cannot read is
// an error.
RunOutcome OutcomeOf(const PlannedGame& planned, const ChildEnd& end, double timeoutSeconds);

}  // namespace report
