// The report's markdown tables.
#include <gtest/gtest.h>

#include "tools/report/ReportTable.h"

namespace toolstest {
namespace {

using report::GameMode;
using report::Player;
using report::RunOutcome;

// Builds outcomes by hand, without playing anything, and compares the markdown made from them
// character by character. The same figures go into every game so that a row differs only in what
// its test is about. The full table has a row per game, while the short one groups games by level
// or map and player.
RunOutcome Game(GameMode mode, int number, Player player, std::uint64_t seed, const char* result, int wave) {
    RunOutcome o;
    o.planned = {mode, number, player, seed};
    o.result = result;
    o.wave = wave;
    o.coreHealth = 150.5;
    o.kills = 40;
    o.moneySpent = 700;
    // The digits past the first decimal matter: the tables show 321.3 and 1.0, but the last column
    // divides the unrounded values, 1.04 / 321.34 = 0.0032, where the rounded ones would give
    // 0.0031.
    o.gameSeconds = 321.34;
    o.wallSeconds = 1.04;
    return o;
}

// Keeps the figures that Game fills in, so the dashes in the full table show that an error hides
// them rather than that they were missing.
RunOutcome Failed(GameMode mode, int number, Player player, std::uint64_t seed, const char* error) {
    RunOutcome o = Game(mode, number, player, seed, "", 0);
    o.error = error;
    return o;
}

// Sets the level's total of waves, which turns the column from 10 into 10/10.
RunOutcome WithWaves(RunOutcome o, int waves) {
    o.waves = waves;
    return o;
}

// Given out of order, with levels 2 and 10 to be told apart by number rather than text.
std::vector<RunOutcome> SomeGames() {
    return {Game(GameMode::Survival, 1, Player::Full, 1, "defeat", 31),
            WithWaves(Game(GameMode::Campaign, 10, Player::Full, 1, "victory", 10), 10),
            Game(GameMode::Campaign, 2, Player::Idle, 1, "defeat", 2),
            Failed(GameMode::Campaign, 2, Player::Full, 2, "exit 2, no summary | odd"),
            Game(GameMode::Campaign, 2, Player::Full, 1, "victory", 5)};
}

// Rows go by level number, then player, then seed, with maps after levels. The bar inside the
// error text must be escaped, or it would split the cell.
TEST(ReportTableTest, FullTableHasOneSortedRowPerGame) {
    EXPECT_EQ(report::FullTable(SomeGames()),
              "| level or map | player | seed | result | waves | Core health | kills | money spent | game s | wall s "
              "| wall s per game s |\n"
              "|---|---|---:|---|---:|---:|---:|---:|---:|---:|---:|\n"
              "| level 2 | full | 1 | victory | 5 | 150.5 | 40 | 700 | 321.3 | 1.0 | 0.0032 |\n"
              "| level 2 | full | 2 | error: exit 2, no summary \\| odd | - | - | - | - | - | 1.0 | - |\n"
              "| level 2 | idle | 1 | defeat | 2 | 150.5 | 40 | 700 | 321.3 | 1.0 | 0.0032 |\n"
              "| level 10 | full | 1 | victory | 10/10 | 150.5 | 40 | 700 | 321.3 | 1.0 | 0.0032 |\n"
              "| map 1 | full | 1 | defeat | 31 | 150.5 | 40 | 700 | 321.3 | 1.0 | 0.0032 |\n");
}

// For level 2 and the full player, the failed game counts among the three but not in the average:
// (5 + 4) / 2 = 4.5. Map 1 averages (31 + 28) / 2 = 29.5 and shows a dash for wins, though both
// its games were lost.
TEST(ReportTableTest, ShortTableCountsWinsAndAveragesTheGamesWithASummary) {
    std::vector<RunOutcome> games = SomeGames();
    games.push_back(Game(GameMode::Campaign, 2, Player::Full, 3, "defeat", 4));
    games.push_back(Game(GameMode::Survival, 1, Player::Full, 2, "defeat", 28));
    EXPECT_EQ(report::ShortTable(games),
              "| level or map | player | wins | average waves |\n"
              "|---|---|---:|---:|\n"
              "| level 2 | full | 1/3 (1 error) | 4.5 |\n"
              "| level 2 | idle | 0/1 | 2.0 |\n"
              "| level 10 | full | 1/1 | 10.0 |\n"
              "| map 1 | full | - | 29.5 |\n");
}

}  // namespace
}  // namespace toolstest
