// What a game came to, read from how its process ended and from its summary.
#include <gtest/gtest.h>

#include "tools/report/RunOutcome.h"

namespace toolstest {
namespace {

using report::ChildEnd;

// Makes up the ways a process can end and checks what OutcomeOf concludes from each, given the
// planned game and the time limit. The helpers start from a normal exit and change what their case
// needs, apart from the one for a process that never started. An outcome with an error is neither
// won nor lost, and how the process ended weighs more than the summary it printed.
ChildEnd ExitedWith(int status, std::optional<std::string> summary) {
    ChildEnd end;
    end.status = status;
    end.summary = std::move(summary);
    end.lastErrorLine = "last words";
    end.wallSeconds = 2.5;
    return end;
}

TEST(RunOutcomeTest, ReadsTheFiguresOfTheSummary) {
    // The plan has to agree with the level and strategy in the summary, here level 4 and basic, or
    // the outcome would be an error instead of figures.
    const auto outcome = report::OutcomeOf(
        {report::GameMode::Campaign, 4, report::Player::Basic, 1},
        ExitedWith(0, R"({"result":"victory","wave":12,"waves":12,"core_health":150.5,"kills":80,"money_spent":900.0,)"
                      R"("seconds":612.3,"level":4,"strategy":"basic"})"),
        600.0);
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.detail, "");
    EXPECT_TRUE(outcome.Won());
    EXPECT_EQ(outcome.wave, 12);
    EXPECT_EQ(outcome.waves, 12);
    EXPECT_EQ(outcome.coreHealth, 150.5);
    EXPECT_EQ(outcome.kills, 80);
    EXPECT_EQ(outcome.moneySpent, 900.0);
    EXPECT_EQ(outcome.gameSeconds, 612.3);
    EXPECT_EQ(outcome.wallSeconds, 2.5);
}

// The summary may count one wave past the last: wave 6 of 5 is read as 5.
TEST(RunOutcomeTest, AWonLevelHasReachedItsLastWaveNotTheOneAfter) {
    const auto outcome = report::OutcomeOf(
        {}, ExitedWith(0, R"({"result":"victory","wave":6,"waves":5,"seconds":400,"level":1})"), 600.0);
    EXPECT_EQ(outcome.wave, 5);
    EXPECT_EQ(outcome.waves, 5);
}

// A summary without money_spent is still valid and counts as 0, unlike one without its result,
// wave or seconds, which is an error.
TEST(RunOutcomeTest, NobodyBuildingMeansNothingSpent) {
    const auto outcome =
        report::OutcomeOf({}, ExitedWith(0, R"({"result":"defeat","wave":2,"core_health":0,"seconds":90})"), 600.0);
    EXPECT_TRUE(outcome.Lost());
    EXPECT_EQ(outcome.moneySpent, 0.0);
}

// An end of the process and the error it must give. The flag is set for processes that crashed,
// ran out of time or exited with a status other than 0.
struct ErrorCase {
    const char* name;
    ChildEnd end;
    const char* error;
    bool withLastWords = false;  // the game's last error line comes with a failed process
};

ChildEnd Signalled(int signal) {
    ChildEnd end = ExitedWith(0, std::nullopt);
    // Clears the status that ExitedWith set, since a process ended by a signal has no exit status.
    end.status.reset();
    end.signal = signal;
    return end;
}

// Leaves exit status 0 and a summary in place, so the case passes only if the timeout is looked at
// first; read as a summary, the empty object would give a missing result instead.
ChildEnd TimedOut() {
    ChildEnd end = ExitedWith(0, "{}");
    end.timedOut = true;
    return end;
}

ChildEnd NotStarted() {
    ChildEnd end;
    end.startError = "No such file or directory";
    return end;
}

class RunOutcomeErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(RunOutcomeErrorTest, IsAnErrorThatSaysWhy) {
    const auto outcome = report::OutcomeOf({}, GetParam().end, 600.0);
    EXPECT_EQ(outcome.error, GetParam().error);
    EXPECT_FALSE(outcome.Won());
    EXPECT_FALSE(outcome.Lost());
    // ExitedWith always sets a last error line, so the cases without the flag show that it is left
    // out when the process itself ended well and only its summary was wrong.
    EXPECT_EQ(outcome.detail, GetParam().withLastWords ? GetParam().end.lastErrorLine : "");
}

// Complete without a level or strategy, so the exit status 1 it is paired with is the only thing
// wrong.
const char* kGood = R"({"result":"victory","wave":3,"seconds":1})";

// An empty plan stands for level 1 and the full player, as the two mismatch messages show. Level 0
// is compared like any other number rather than taken as absent, and a wave given as the text "3"
// is refused, not converted.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunOutcomeErrorTest,
    ::testing::Values(ErrorCase{"crashed", Signalled(11), "signal 11", true},
                      ErrorCase{"timed_out", TimedOut(), "timeout after 600 s", true},
                      ErrorCase{"not_started", NotStarted(), "cannot start the game: No such file or directory"},
                      ErrorCase{"no_summary", ExitedWith(2, std::nullopt), "exit 2, no summary", true},
                      ErrorCase{"failed_after_its_summary", ExitedWith(1, kGood), "exit 1", true},
                      ErrorCase{"summary_not_json", ExitedWith(0, "{\"result\":"), "summary is not a JSON object"},
                      ErrorCase{"no_result", ExitedWith(0, R"({"wave":3,"seconds":1})"), "summary without a 'result'"},
                      ErrorCase{"no_result_in_the_menu", ExitedWith(0, R"({"scene":"MainMenu","seconds":1})"),
                                "summary without a 'result' (scene MainMenu)"},
                      ErrorCase{"wave_not_whole", ExitedWith(0, R"({"result":"defeat","wave":"3","seconds":1})"),
                                "summary without a whole 'wave'"},
                      ErrorCase{"another_level", ExitedWith(0, R"({"result":"victory","wave":1,"seconds":1,"level":0})"),
                                "summary of level 0, not level 1"},
                      ErrorCase{"another_player",
                                ExitedWith(0, R"({"result":"victory","wave":1,"seconds":1,"strategy":"basic"})"),
                                "summary of the \"basic\" player, not the full one"},
                      ErrorCase{"no_seconds", ExitedWith(0, R"({"result":"defeat","wave":3})"),
                                "summary without 'seconds'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace toolstest
