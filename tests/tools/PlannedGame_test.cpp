// The command line each game of the level report is started with.
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"
#include "tools/report/PlannedGame.h"

namespace toolstest {
namespace {

using report::GameMode;
using report::Player;
using report::PlannedGame;

// Pairs a planned game with the exact argument list it must be started with, and compares the two
// as whole vectors, so the order of the options counts as well as their values. The caps and the
// data folder are the same for all cases; mode, number, player and seed vary. Test names come from
// the label of the planned game.
struct ArgumentsCase {
    PlannedGame planned;
    std::vector<std::string> expected;
};

class GameArgumentsTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(GameArgumentsTest, PlayTheGameHeadlessWithItsOwnDataFolder) {
    // The two caps differ so that a mix-up of modes would show: campaign games must get 3600,
    // survival games 1234.5, and the whole number is written without decimals.
    const report::RunCaps caps{3600.0, 1234.5};
    EXPECT_EQ(report::GameArguments(GetParam().planned, caps, "/tmp/run/data"), GetParam().expected);
}

// A campaign game names scene 2 and its level. A survival map is chosen by scene alone, map 1 as
// scene 4 and map 3 as scene 6, with no --level.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameArgumentsTest,
    ::testing::Values(
        ArgumentsCase{{GameMode::Campaign, 7, Player::Full, 2},
                      {"--headless", "--seed", "2", "--data-dir", "/tmp/run/data", "--seconds", "3600", "--scene", "2",
                       "--level", "7", "--autoplay=full"}},
        ArgumentsCase{{GameMode::Campaign, 20, Player::Idle, 1},
                      {"--headless", "--seed", "1", "--data-dir", "/tmp/run/data", "--seconds", "3600", "--scene", "2",
                       "--level", "20", "--autoplay=idle"}},
        ArgumentsCase{{GameMode::Survival, 1, Player::Basic, 3},
                      {"--headless", "--seed", "3", "--data-dir", "/tmp/run/data", "--seconds", "1234.5", "--scene",
                       "4", "--autoplay=basic"}},
        ArgumentsCase{{GameMode::Survival, 3, Player::Idle, 9},
                      {"--headless", "--seed", "9", "--data-dir", "/tmp/run/data", "--seconds", "1234.5", "--scene",
                       "6", "--autoplay=idle"}}),
    [](const auto& info) { return testsupport::CaseNameFromLabel(report::RunLabel(info.param.planned)); });

}  // namespace
}  // namespace toolstest
