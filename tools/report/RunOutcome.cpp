// The figures of a game's summary.
#include "tools/report/RunOutcome.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace report {
namespace {

std::string SecondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

// Why the process gives no outcome, or empty when it exited cleanly with a summary.
std::string ProcessProblem(const ChildEnd& end, double timeoutSeconds) {
    if (!end.startError.empty()) return "cannot start the game: " + end.startError;
    if (end.timedOut) return "timeout after " + SecondsText(timeoutSeconds) + " s";
    if (end.signal) return "signal " + std::to_string(*end.signal);
    if (!end.summary) return "exit " + std::to_string(end.status.value_or(-1)) + ", no summary";
    if (end.status && *end.status != 0) return "exit " + std::to_string(*end.status);
    return "";
}

bool ReadNumber(const nlohmann::json& summary, const char* key, double& out) {
    const auto field = summary.find(key);
    if (field == summary.end() || !field->is_number()) return false;
    out = field->get<double>();
    return std::isfinite(out);
}

bool ReadWhole(const nlohmann::json& summary, const char* key, int& out) {
    const auto field = summary.find(key);
    if (field == summary.end() || !field->is_number_integer()) return false;
    out = field->get<int>();
    return true;
}

// A game that played another level or another player than the one asked for (a level the catalogue
// lacks, a strategy the game does not know) must not be counted as the one asked for.
std::string IdentityProblem(const nlohmann::json& summary, const PlannedGame& planned) {
    const auto level = summary.find("level");
    if (planned.mode == GameMode::Campaign && level != summary.end() && *level != planned.number)
        return "summary of level " + level->dump() + ", not level " + std::to_string(planned.number);
    const auto strategy = summary.find("strategy");
    if (strategy != summary.end() && *strategy != PlayerName(planned.player))
        return "summary of the " + strategy->dump() + " player, not the " + PlayerName(planned.player) + " one";
    return "";
}

// Fills the figures from the summary's text, or says which field is missing or wrong.
std::string ReadSummary(const std::string& text, RunOutcome& outcome) {
    const nlohmann::json summary = nlohmann::json::parse(text, nullptr, false);
    if (!summary.is_object()) return "summary is not a JSON object";
    if (std::string problem = IdentityProblem(summary, outcome.planned); !problem.empty()) return problem;
    const auto result = summary.find("result");
    if (result == summary.end() || !result->is_string()) {
        // A game that left for a scene without a session (the menu, after a level it lacks) says where.
        const auto scene = summary.find("scene");
        const bool named = scene != summary.end() && scene->is_string();
        return "summary without a 'result'" + (named ? " (scene " + scene->get<std::string>() + ")" : "");
    }
    outcome.result = result->get<std::string>();
    if (!ReadWhole(summary, "wave", outcome.wave)) return "summary without a whole 'wave'";
    if (!ReadNumber(summary, "seconds", outcome.gameSeconds)) return "summary without 'seconds'";
    // A scene without a Core, or a player who spent nothing, leaves these out.
    ReadNumber(summary, "core_health", outcome.coreHealth);
    ReadWhole(summary, "kills", outcome.kills);
    ReadNumber(summary, "money_spent", outcome.moneySpent);
    ReadWhole(summary, "waves", outcome.waves);
    // Once the last wave is beaten the game's wave counter has already moved on to the next one.
    if (outcome.waves > 0) outcome.wave = std::min(outcome.wave, outcome.waves);
    return "";
}

}  // namespace

RunOutcome OutcomeOf(const PlannedGame& planned, const ChildEnd& end, double timeoutSeconds) {
    RunOutcome outcome;
    outcome.planned = planned;
    outcome.wallSeconds = end.wallSeconds;
    outcome.error = ProcessProblem(end, timeoutSeconds);
    // The game's last words say why its process failed; a summary's problem is the summary's own.
    if (outcome.failed()) outcome.detail = end.lastErrorLine;
    else outcome.error = ReadSummary(*end.summary, outcome);
    return outcome;
}

}  // namespace report
