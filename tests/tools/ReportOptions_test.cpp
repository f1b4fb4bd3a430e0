// The level report's command line: what it selects, and how a wrong option is named.
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"
#include "tools/report/ReportOptions.h"

namespace toolstest {
namespace {

using report::ParseReportOptions;
using report::Player;

// Feeds argument lists to the option parser and checks the options it fills in, the number of
// games planned from them, and the text of its errors. A parse gives back both options and an
// error, and an empty error means success, so the tests check it before they look at the options.
// Nothing is started here: PlanRuns only turns the selection into a list of games.
TEST(ReportOptionsTest, AllOptionsParse) {
    // The lists are typed out of order and with a repeat, and --maps uses the equals form, to show
    // that both spellings work. The levels 1-3,5,2 name level 2 twice and still come out as 1, 2,
    // 3, 5.
    const auto parsed = ParseReportOptions({"--game", "./game", "-j", "3", "--levels", "1-3,5,2", "--maps=2,3",
                                            "--players", "idle,full", "--seeds", "3,1,2", "--seconds", "90",
                                            "--survival-seconds", "120.5", "--timeout", "30", "--check",
                                            "--markdown-summary"});
    ASSERT_EQ(parsed.error, "");
    const report::ReportOptions& o = parsed.options;
    EXPECT_EQ(o.game, "./game");
    EXPECT_EQ(o.jobs, 3);
    EXPECT_EQ(o.levels, (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(o.maps, (std::vector<int>{2, 3}));
    // Players come out in a fixed order, full before idle, though idle was typed first.
    EXPECT_EQ(o.players, (std::vector<Player>{Player::Full, Player::Idle}));
    EXPECT_EQ(o.seeds, (std::vector<std::uint64_t>{1, 2, 3}));
    EXPECT_EQ(o.caps.campaignSeconds, 90.0);
    EXPECT_EQ(o.caps.survivalSeconds, 120.5);
    EXPECT_EQ(o.timeoutSeconds, 30.0);
    EXPECT_TRUE(o.check);
    EXPECT_TRUE(o.markdownSummary);
}

// One selection and the sizes it must lead to. An empty argument list is a valid selection and
// stands for everything.
struct SelectionCase {
    const char* name;
    std::vector<std::string> arguments;
    std::size_t levels;
    std::size_t maps;
    std::size_t games;  // levels and maps, times players, times seeds
};

class ReportSelectionTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(ReportSelectionTest, PlaysWhatIsNamedOrEverything) {
    const auto parsed = ParseReportOptions(GetParam().arguments);
    // Stops here on an error, since the sizes below would say nothing about a command line that
    // was refused.
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.levels.size(), GetParam().levels);
    EXPECT_EQ(parsed.options.maps.size(), GetParam().maps);
    EXPECT_EQ(report::PlanRuns(parsed.options).size(), GetParam().games);
}

// Naming only levels leaves out the maps and the other way round; naming neither plays both. By
// default there are three players and one seed, so nothing named gives (20 + 3) x 3 x 1 = 69
// games, and levels 11-20 give 10 x 3 = 30. The last case also reaches 69, but as 23 x 1 player x
// 3 seeds.
INSTANTIATE_TEST_SUITE_P(Cases, ReportSelectionTest,
                         ::testing::Values(SelectionCase{"nothing_named", {}, 20, 3, 69},
                                           SelectionCase{"only_levels", {"--levels", "11-20"}, 10, 0, 30},
                                           SelectionCase{"only_maps", {"--maps", "2"}, 0, 1, 3},
                                           SelectionCase{"both", {"--levels", "1", "--maps", "1-3"}, 1, 3, 12},
                                           SelectionCase{"seeds_and_players",
                                                         {"--seeds", "1,2,3", "--players", "basic"}, 20, 3, 69}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    std::vector<std::string> arguments;
    const char* error;
};

class BadReportOptionsTest : public ::testing::TestWithParam<BadCase> {};

// Compares the whole message, so a change of wording in the parser has to be made here too.
TEST_P(BadReportOptionsTest, IsRefusedWithOneLineNamingTheOption) {
    EXPECT_EQ(ParseReportOptions(GetParam().arguments).error, GetParam().error);
}

// The cases cover both ends of a range, a range that runs backwards, an empty list item, a value
// missing or given to a flag, and an unknown name. A value that starts with a dash, such as -3, is
// still taken as the option's value and reported as such. One bad item refuses the whole list, as
// in full,nobody.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadReportOptionsTest,
    ::testing::Values(
        BadCase{{"--levels", "0"}, "option --levels needs levels from 1 to 20, like 1-20 or 1,3,5-7, got '0'"},
        BadCase{{"--levels", "1-21"}, "option --levels needs levels from 1 to 20, like 1-20 or 1,3,5-7, got '1-21'"},
        BadCase{{"--levels", "5-3"}, "option --levels needs levels from 1 to 20, like 1-20 or 1,3,5-7, got '5-3'"},
        BadCase{{"--levels", "1,,2"}, "option --levels needs levels from 1 to 20, like 1-20 or 1,3,5-7, got '1,,2'"},
        BadCase{{"--levels", "-3"}, "option --levels needs levels from 1 to 20, like 1-20 or 1,3,5-7, got '-3'"},
        BadCase{{"--maps", "4"}, "option --maps needs survival maps from 1 to 3, like 1-3 or 2,3, got '4'"},
        BadCase{{"--players", "full,nobody"},
                "option --players needs players among full, basic and idle, like full,idle, got 'full,nobody'"},
        BadCase{{"--seeds", "-1"}, "option --seeds needs whole numbers of 0 or more, like 1,2,3, got '-1'"},
        BadCase{{"-j", "0"}, "option -j needs a whole number of 1 or more, got '0'"},
        BadCase{{"--timeout", "0"}, "option --timeout needs a number of wall seconds above 0, got '0'"},
        BadCase{{"--seconds", "nan"}, "option --seconds needs a number of game seconds above 0, got 'nan'"},
        BadCase{{"--game"}, "option --game needs a value"},
        BadCase{{"--check=yes"}, "option --check takes no value"},
        BadCase{{"--level", "3"}, "unknown option '--level' (see --help)"}),
    [](const auto& info) {
        // The name is built from all the arguments, because GoogleTest needs distinct names within
        // a suite and the option alone repeats: five cases are about --levels.
        std::string typed;
        for (const std::string& argument : info.param.arguments) typed += argument + " ";
        return testsupport::CaseName(typed);
    });

}  // namespace
}  // namespace toolstest
