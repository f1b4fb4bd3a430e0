// The level-report program as it is called: its table, its check's exit status and its refusals.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>

#include "tests/tools/FakeGameFolder.h"

namespace toolstest {
namespace {

struct ProgramRun {
    int status = -1;
    std::string output;
};

// Runs the report with `arguments` (already quoted for the shell), its error output kept apart.
ProgramRun RunReport(const std::string& arguments) {
    ProgramRun run;
    FILE* pipe = popen((std::string(LEVEL_REPORT_EXE) + " " + arguments + " 2>/dev/null").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    // Reading to the end before pclose keeps the report from blocking on a full pipe or losing its
    // reader halfway.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, got);
    const int status = pclose(pipe);
    // Only a normal exit has a status to read; anything else becomes -1, which no test expects.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(LevelReportTest, CheckFailsWhenARuleBreaksAndSaysWhichGame) {
    FakeGameFolder folder;
    folder.Script({{"2/2/idle/1", {{"stdout", SummaryLine("victory", 3)}}}, {"*", {{"stdout", SummaryLine("defeat", 1)}}}});
    const ProgramRun run = RunReport("--game " + kFakeGame + " --levels 1,2 --players idle --check");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("| level 2 | idle | 1 | victory | 3 |"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("FAIL the idle player loses every campaign level (2 games)\n"
                              "  level 2, idle, seed 1: victory, wave 3\n"),
              std::string::npos)
        << run.output;
}

TEST(LevelReportTest, CheckPassesWhenEveryRuleHolds) {
    FakeGameFolder folder;
    folder.Script({{"*", {{"stdout", SummaryLine("defeat", 1)}}}});
    // One level with one player and two seeds makes the 2 games of the PASS line.
    const ProgramRun run = RunReport("--game " + kFakeGame + " --levels 4 --players idle --seeds 1,2 --check");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("PASS the idle player loses every campaign level (2 games)"), std::string::npos)
        << run.output;
}

TEST(LevelReportTest, RefusesAWrongOptionOrAMissingGame) {
    EXPECT_EQ(RunReport("--levels 0").status, 2);
    EXPECT_EQ(RunReport("--game /nonexistent/core-defense").status, 2);
}

}  // namespace
}  // namespace toolstest
