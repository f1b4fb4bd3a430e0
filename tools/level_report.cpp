// Plays campaign levels and survival maps headless with the built-in players and prints what each
// game came to as a markdown table; with --check, also whether the balance rules hold.
//
//   level-report --levels 1-3 --players full,idle --seeds 1,2,3 --check
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include "tools/report/BalanceCheck.h"
#include "tools/report/ReportOptions.h"
#include "tools/report/ReportRunner.h"
#include "tools/report/ReportTable.h"

namespace {

namespace fs = std::filesystem;

// The game beside the tools folder: the build puts this tool in build/tools and the game in build.
std::string DefaultGame(const char* argv0) {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) self = fs::absolute(argv0, error);
    return (self.parent_path().parent_path() / "core-defense").string();
}

// One game per core this process may run on (a container or taskset may allow fewer than the
// machine has).
int Jobs(const report::ReportOptions& options) {
    if (options.jobs > 0) return options.jobs;
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0) return CPU_COUNT(&allowed);
    const unsigned cores = std::thread::hardware_concurrency();
    return cores ? static_cast<int>(cores) : 1;
}

void ShowProgress(const report::RunOutcome& o, std::size_t done, std::size_t total) {
    std::string how = o.failed() ? "error: " + o.error : o.result + ", wave " + std::to_string(o.wave);
    if (!o.detail.empty()) how += " (" + o.detail + ")";
    std::fprintf(stderr, "[%zu/%zu] %s: %s, %.1f s\n", done, total, report::RunLabel(o.planned).c_str(), how.c_str(),
                 o.wallSeconds);
}

}  // namespace

int main(int argc, char** argv) {
    const report::ReportParse parsed = report::ParseReportOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "level-report: %s\n", parsed.error.c_str());
        return 2;
    }
    const report::ReportOptions& options = parsed.options;
    if (options.help) {
        std::cout << report::ReportUsage();
        return 0;
    }
    const std::string game = options.game ? *options.game : DefaultGame(argv[0]);
    if (access(game.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "level-report: no game to run at '%s' (name one with --game)\n", game.c_str());
        return 2;
    }

    const std::vector<report::PlannedGame> runs = report::PlanRuns(options);
    const report::ReportRunner runner({game, Jobs(options), options.caps, options.timeoutSeconds});
    std::size_t done = 0;
    const std::vector<report::RunOutcome> outcomes =
        runner.Play(runs, [&](const report::RunOutcome& o) { ShowProgress(o, ++done, runs.size()); });

    std::cout << report::FullTable(outcomes);
    if (options.markdownSummary) std::cout << "\n" << report::ShortTable(outcomes);
    if (!options.check) return 0;
    const std::vector<report::RuleVerdict> verdicts = report::CheckBalance(outcomes);
    std::cout << "\n" << report::VerdictText(verdicts);
    return report::AnyFails(verdicts) ? 1 : 0;
}
