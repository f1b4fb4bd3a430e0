// The figures of a game's summary.
#include "tools/report/RunOutcome.h"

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

// Fills the figures from the summary's text, or says which field is missing or wrong.
std::string ReadSummary(const std::string& text, RunOutcome& outcome) {
    const nlohmann::json summary = nlohmann::json::parse(text, nullptr, false);
    if (!summary.is_object()) return "summary is not a JSON object";
    const auto result = summary.find("result");
    if (result == summary.end() || !result->is_string()) return "summary without a 'result'";
    outcome.result = result->get<std::string>();
    if (!ReadWhole(summary, "wave", outcome.wave)) return "summary without a whole 'wave'";
    if (!ReadNumber(summary, "seconds", outcome.gameSeconds)) return "summary without 'seconds'";
    // A scene without a Core, or a player who spent nothing, leaves these out.
    ReadNumber(summary, "core_health", outcome.coreHealth);
    ReadWhole(summary, "kills", outcome.kills);
    ReadNumber(summary, "money_spent", outcome.moneySpent);
    return "";
}

}  // namespace

RunOutcome OutcomeOf(const RunSpec& spec, const ChildEnd& end, double timeoutSeconds) {
    RunOutcome outcome;
    outcome.spec = spec;
    outcome.wallSeconds = end.wallSeconds;
    outcome.error = ProcessProblem(end, timeoutSeconds);
    if (outcome.error.empty()) outcome.error = ReadSummary(*end.summary, outcome);
    if (outcome.failed()) outcome.detail = end.lastErrorLine;
    return outcome;
}

}  // namespace report
