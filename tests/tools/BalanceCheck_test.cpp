// The balance rules on a report's games: a campaign and survival maps that keep every rule, each
// case breaking one thing.
#include <gtest/gtest.h>

#include <functional>

#include "tools/report/BalanceCheck.h"

namespace toolstest {
namespace {

using report::GameMode;
using report::Player;
using report::RunOutcome;
using report::Verdict;

using Games = std::vector<RunOutcome>;

// Tests the rule checker by breaking a good report. BalancedGames builds a set that passes every
// rule, a case's change function alters it, and the verdicts of CheckBalance are folded into a
// string of letters and a flat list of breaking lines. Comparing all the letters also shows that a
// change leaves the other rules alone. A last test reads the printed form of the verdicts on a
// tiny set of its own.
RunOutcome Game(GameMode mode, int number, Player player, std::uint64_t seed, const char* result, int wave) {
    RunOutcome o;
    o.planned = {mode, number, player, seed};
    o.result = result;
    o.wave = wave;
    return o;
}

// Two seeds of every level and map: the full player wins every level, the idle one loses each,
// the basic one wins levels 1 to 10 and 16 to 20 and loses 11 to 15; the full player's survival
// rounds go 30, 25, 21.
Games BalancedGames() {
    Games games;
    // Each seed gives 20 levels times three players plus 3 maps times two players, so 66 games and
    // 132 in all. The basic player has no survival games, and Find would throw for one.
    for (std::uint64_t seed : {1, 2}) {
        for (int level = 1; level <= 20; ++level) {
            games.push_back(Game(GameMode::Campaign, level, Player::Full, seed, "victory", 10));
            games.push_back(Game(GameMode::Campaign, level, Player::Idle, seed, "defeat", 1));
            // Five late defeats per seed are just enough: a case below turns one into a victory,
            // and the remaining four break the rule.
            const bool basicLoses = level >= 11 && level <= 15;
            games.push_back(Game(GameMode::Campaign, level, Player::Basic, seed, basicLoses ? "defeat" : "victory", 7));
        }
        // The rounds must fall strictly from map to map, since a case with 30 against 30 breaks
        // the order rule. The third map must also reach round 20, so 21 leaves little room and 19
        // fails.
        const int rounds[] = {30, 25, 21};
        for (int map = 1; map <= 3; ++map) {
            games.push_back(Game(GameMode::Survival, map, Player::Full, seed, "defeat", rounds[map - 1]));
            games.push_back(Game(GameMode::Survival, map, Player::Idle, seed, "defeat", 1));
        }
    }
    return games;
}

// Returns a reference into the vector so that a case can edit the game in place; it is valid only
// until games are added or erased. A search without a match throws, because a change that hit
// nothing would otherwise test the unbroken set.
RunOutcome& Find(Games& games, GameMode mode, int number, Player player, std::uint64_t seed) {
    for (RunOutcome& o : games)
        if (o.planned.mode == mode && o.planned.number == number && o.planned.player == player && o.planned.seed == seed) return o;
    throw std::logic_error("no such game in the fixture");
}

struct RuleCase {
    const char* name;
    // Receives a set built anew for each case, so changes do not carry over from one case to
    // another.
    std::function<void(Games&)> change;
    // One letter per rule, in the order CheckBalance gives them: P pass, F fail, S skip.
    std::string verdicts;
    std::vector<std::string> breaks;  // every rule's breaking lines, one after the other
};

class BalanceCheckTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(BalanceCheckTest, NamesTheRulesBrokenAndTheGamesThatBreakThem) {
    Games games = BalancedGames();
    GetParam().change(games);
    const auto verdicts = report::CheckBalance(games);
    std::string letters;
    std::vector<std::string> breaks;
    for (const auto& v : verdicts) {
        letters += v.verdict == Verdict::Pass ? 'P' : (v.verdict == Verdict::Fail ? 'F' : 'S');
        breaks.insert(breaks.end(), v.breaks.begin(), v.breaks.end());
    }
    EXPECT_EQ(letters, GetParam().verdicts);
    EXPECT_EQ(breaks, GetParam().breaks);
    // A skipped rule does not count as a failure, so the overall answer must agree with the
    // letters alone.
    EXPECT_EQ(report::AnyFails(verdicts), letters.find('F') != std::string::npos);
}

constexpr auto C = GameMode::Campaign;
constexpr auto S = GameMode::Survival;

// The letters stand, in order, for: every game ends properly, full wins the levels, idle loses
// them, basic wins the early levels, basic loses enough late ones, map 3 lasts long enough, and
// survival rounds fall from map to map. Games that were not played lead to a skip, not a failure.
// With map 2 gone, maps 1 and 3 are still compared and pass. When map 2 times out it breaks both
// of its comparisons, with map 1 and with map 3, so the order rule lists two lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, BalanceCheckTest,
    ::testing::Values(
        RuleCase{"balanced", [](Games&) {}, "PPPPPPP", {}},
        RuleCase{"full_loses_a_level",
                 [](Games& g) { Find(g, C, 14, Player::Full, 2).result = "defeat"; },
                 "PFPPPPP",
                 {"level 14, full, seed 2: defeat, wave 10"}},
        RuleCase{"full_runs_out_of_time",
                 [](Games& g) { Find(g, C, 3, Player::Full, 1).result = "running"; },
                 "PFPPPPP",
                 {"level 3, full, seed 1: running, wave 10"}},
        RuleCase{"idle_survives_until_the_cap",
                 [](Games& g) { Find(g, C, 1, Player::Idle, 1).result = "running"; },
                 "PPFPPPP",
                 {"level 1, idle, seed 1: running, wave 1"}},
        RuleCase{"basic_loses_level_3",
                 [](Games& g) { Find(g, C, 3, Player::Basic, 2).result = "defeat"; },
                 "PPPFPPP",
                 {"level 3, basic, seed 2: defeat, wave 7"}},
        RuleCase{"basic_loses_only_four_late_levels_on_one_seed",
                 [](Games& g) { Find(g, C, 15, Player::Basic, 2).result = "victory"; },
                 "PPPPFPP",
                 {"seed 2: 4 defeats"}},
        // Losing levels 4 to 10 instead does not count: only levels 11 to 20 do.
        RuleCase{"basic_loses_early_levels_instead",
                 [](Games& g) {
                     // Wins the five late levels and then loses seven earlier ones. The late count
                     // drops to 0 and fails, while the rule on early levels still passes, so
                     // defeats on levels 4 to 10 matter to neither.
                     for (int level = 11; level <= 15; ++level) Find(g, C, level, Player::Basic, 1).result = "victory";
                     for (int level = 4; level <= 10; ++level) Find(g, C, level, Player::Basic, 1).result = "defeat";
                 },
                 "PPPPFPP",
                 {"seed 1: 0 defeats"}},
        RuleCase{"late_levels_not_all_played",
                 [](Games& g) { std::erase_if(g, [](const RunOutcome& o) { return o.planned.number == 20; }); },
                 "PPPPSPP",
                 {}},
        RuleCase{"map_3_short_of_round_20",
                 [](Games& g) { Find(g, S, 3, Player::Full, 1).wave = 19; },
                 "PPPPPFP",
                 {"map 3, full, seed 1: defeat, wave 19"}},
        RuleCase{"map_2_as_long_as_map_1_on_one_seed",
                 [](Games& g) { Find(g, S, 2, Player::Full, 2).wave = 30; },
                 "PPPPPPF",
                 {"seed 2: map 1 defeat, wave 30, map 2 defeat, wave 30"}},
        RuleCase{"only_map_1_and_3_played_in_order",
                 [](Games& g) { std::erase_if(g, [](const RunOutcome& o) { return o.planned.mode == S && o.planned.number == 2; }); },
                 "PPPPPPP",
                 {}},
        RuleCase{"no_survival_played",
                 [](Games& g) { std::erase_if(g, [](const RunOutcome& o) { return o.planned.mode == S; }); },
                 "PPPPPSS",
                 {}},
        RuleCase{"a_full_game_crashes",
                 [](Games& g) {
                     // The result still says "victory", yet the error takes precedence: the game
                     // neither ended properly nor counts as won, so two rules report the same
                     // line. The detail goes in brackets after the error; the timeout case sets
                     // none and prints none.
                     RunOutcome& o = Find(g, C, 9, Player::Full, 1);
                     o.error = "signal 11";
                     o.detail = "Segmentation fault";
                 },
                 "FFPPPPP",
                 {"level 9, full, seed 1: error: signal 11 (Segmentation fault)",
                  "level 9, full, seed 1: error: signal 11 (Segmentation fault)"}},
        RuleCase{"a_survival_game_times_out",
                 [](Games& g) { Find(g, S, 2, Player::Full, 1).error = "timeout after 600 s"; },
                 "FPPPPFF",
                 {"map 2, full, seed 1: error: timeout after 600 s", "map 2, full, seed 1: error: timeout after 600 s",
                  "seed 1: map 1 defeat, wave 30, map 2 error: timeout after 600 s",
                  "seed 1: map 2 error: timeout after 600 s, map 3 defeat, wave 21"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BalanceCheckTest, PrintsEachRuleWithItsVerdictAndBreaksUnderIt) {
    // The full player has no games here, so its rule has nothing to judge and is skipped with a
    // count of 0. Of the two idle games only the victory breaks a rule.
    Games games{Game(C, 1, Player::Idle, 1, "victory", 3), Game(C, 2, Player::Idle, 1, "defeat", 1)};
    const std::string text = report::VerdictText(report::CheckBalance(games));
    // Searches for pieces instead of comparing the whole text, so the lines of the other rules may
    // stand around them.
    EXPECT_NE(text.find("PASS every game ends with a summary (2 games)\n"), std::string::npos) << text;
    // Verdict and breaking line are one search string, so the game must follow directly under its
    // own rule.
    EXPECT_NE(text.find("FAIL the idle player loses every campaign level (2 games)\n"
                        "  level 1, idle, seed 1: victory, wave 3\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("SKIP the full player wins every campaign level, every seed (0 games)\n"), std::string::npos)
        << text;
}

}  // namespace
}  // namespace toolstest
