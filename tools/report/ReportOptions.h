// The level report's command line: which games to play, how, and what to print.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/report/PlannedGame.h"

namespace report {

struct ReportOptions {
    bool help = false;
    std::optional<std::string> game;  // the game executable; none means the one beside the tools folder
    int jobs = 0;                     // games played at once; 0 means one per core
    std::vector<int> levels;          // campaign levels to play
    std::vector<int> maps;            // survival maps to play
    std::vector<Player> players{Player::Full, Player::Basic, Player::Idle};
    std::vector<std::uint64_t> seeds{1};
    RunCaps caps;
    double timeoutSeconds = 600.0;  // wall seconds after which a run is stopped and counted as an error
    bool check = false;             // check the balance rules after the table
    bool markdownSummary = false;   // print the short table too
};

struct ReportParse {
    ReportOptions options;
    std::string error;  // one line naming the option at fault; empty when parsing succeeded
};

inline constexpr int kCampaignLevels = 20;
inline constexpr int kSurvivalMaps = 3;

// Without --levels and --maps every level and every map is played; with only one of them, only
// what it names.
ReportParse ParseReportOptions(const std::vector<std::string>& arguments);
std::string ReportUsage();

// Every game the options ask for: each level and map with each player and seed.
std::vector<PlannedGame> PlanRuns(const ReportOptions& options);

}  // namespace report
