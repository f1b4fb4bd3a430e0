// Playing the report's games as processes of their own, with a stand-in for the game.
#include <gtest/gtest.h>

#include <set>

#include "tests/tools/FakeGameFolder.h"
#include "tools/report/ReportRunner.h"

namespace toolstest {
namespace {

using report::GameMode;
using report::Player;
using report::PlannedGame;

report::ReportRunner Runner(int jobs, double timeoutSeconds = 60.0) {
    return report::ReportRunner({kFakeGame, jobs, {}, timeoutSeconds});
}

std::string DataDirOf(const nlohmann::json& start) {
    const auto& arguments = start["arguments"];
    // Stops one short of the end, so that an option found always has a value after it.
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
        if (arguments[i] == "--data-dir") return arguments[i + 1];
    return "";
}

TEST(ReportRunnerTest, EachGameHasAFreshDataFolderOfItsOwnThatIsRemovedAfterwards) {
    FakeGameFolder folder;
    // Only the first game matches the exact key and wins; the other three fall to the star entry
    // and lose. The line printed before the summary must be skipped.
    folder.Script({{"2/1/full/1", {{"stdout", "loading\n" + SummaryLine("victory", 5)}}},
                   {"*", {{"stdout", SummaryLine("defeat", 2)}}}});
    // The first two games differ by seed alone, so a folder named after level and player only
    // would be shared between them.
    const std::vector<PlannedGame> runs{{GameMode::Campaign, 1, Player::Full, 1}, {GameMode::Campaign, 1, Player::Full, 2},
                                    {GameMode::Campaign, 1, Player::Idle, 1}, {GameMode::Survival, 2, Player::Full, 1}};
    // Two jobs for four games make the runner start later games after earlier ones have ended,
    // when a used folder could be handed on.
    const auto outcomes = Runner(2).Play(runs);

    ASSERT_EQ(outcomes.size(), runs.size());
    EXPECT_TRUE(outcomes[0].Won());
    EXPECT_EQ(outcomes[0].wave, 5);
    for (std::size_t i = 1; i < outcomes.size(); ++i) {
        EXPECT_TRUE(outcomes[i].Lost()) << report::RunLabel(outcomes[i].planned) << ": " << outcomes[i].error;
        EXPECT_EQ(outcomes[i].planned.seed, runs[i].seed);
    }
    const auto starts = folder.Starts();
    ASSERT_EQ(starts.size(), runs.size());
    std::set<std::string> dataDirs;
    // The log is in order of starting, which may differ from the plan with two jobs, so these
    // checks don't match a start to a particular run.
    for (const auto& start : starts) {
        EXPECT_TRUE(start["fresh"].get<bool>()) << start.dump();
        dataDirs.insert(DataDirOf(start));
        EXPECT_FALSE(fs::exists(DataDirOf(start))) << DataDirOf(start);
    }
    // A set drops duplicates, so four entries for four games mean that no two shared a path.
    EXPECT_EQ(dataDirs.size(), runs.size());
}

// Three games that each wait for the other two end only if they run at the same time.
TEST(ReportRunnerTest, PlaysAsManyGamesAtOnceAsItHasJobs) {
    FakeGameFolder folder;
    // With fewer than three at once, the waiting games would give up after 30 s and exit with 3,
    // which makes an error out of a victory already printed.
    folder.Script({{"*", {{"meet", 3}, {"stdout", SummaryLine("victory", 1)}}}});
    const std::vector<PlannedGame> runs{{GameMode::Campaign, 1, Player::Full, 1},
                                    {GameMode::Campaign, 2, Player::Full, 1},
                                    {GameMode::Campaign, 3, Player::Full, 1}};
    for (const auto& outcome : Runner(3).Play(runs)) EXPECT_TRUE(outcome.Won()) << outcome.error << outcome.detail;
}

struct FailureCase {
    const char* name;
    nlohmann::json act;
    const char* error;
    const char* detail;
};

class ReportRunnerFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ReportRunnerFailureTest, IsAnErrorRowAndTheOtherGamesStillCount) {
    FakeGameFolder folder;
    folder.Script({{"2/1/idle/1", GetParam().act}, {"*", {{"stdout", SummaryLine("defeat", 1)}}}});
    // The limit of 5 s is well below the 30 s that the hanging case sleeps, so that game is cut
    // off while the normal ones have time to finish.
    const auto outcomes = Runner(2, 5.0).Play(
        {{GameMode::Campaign, 1, Player::Idle, 1}, {GameMode::Campaign, 2, Player::Idle, 1}});
    EXPECT_EQ(outcomes[0].error, GetParam().error);
    EXPECT_EQ(outcomes[0].detail, GetParam().detail);
    EXPECT_TRUE(outcomes[1].Lost()) << outcomes[1].error;
}

// A summary doesn't rescue a game that ends badly: a victory followed by exit 1 or by a hang is
// still an error. The detail is the last line of error output that isn't blank, so "a", "bad
// option" and an empty line give "bad option".
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportRunnerFailureTest,
    ::testing::Values(
        FailureCase{"crashes", {{"stderr", "about to fall\n"}, {"signal", 6}}, "signal 6", "about to fall"},
        FailureCase{"prints_no_summary", {{"stderr", "a\nbad option\n\n"}, {"exit", 2}}, "exit 2, no summary",
                    "bad option"},
        FailureCase{"fails_after_its_summary", {{"stdout", SummaryLine("victory", 4)}, {"exit", 1}}, "exit 1", ""},
        FailureCase{"hangs_after_its_summary", {{"stdout", SummaryLine("victory", 4)}, {"sleep", 30}},
                    "timeout after 5 s", ""},
        FailureCase{"summary_cut_short", {{"stdout", "summary {\"result\":\"vic"}}, "summary is not a JSON object", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportRunnerTest, AGameThatCannotStartIsAnErrorRow) {
    const report::ReportRunner runner({"/nonexistent/core-defense", 1, {}, 60.0});
    const auto outcomes = runner.Play({{GameMode::Campaign, 1, Player::Full, 1}});
    EXPECT_EQ(outcomes[0].error, "cannot start the game: No such file or directory");
}

}  // namespace
}  // namespace toolstest
