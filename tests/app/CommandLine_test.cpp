// The executable's command line: good options parse, wrong ones are named.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "tests/support/CaseName.h"

namespace {

using app::ParseCommandLine;

// Checks ParseCommandLine from both sides: accepted lines must give an empty error and the right
// option fields, refused ones an exact message. Plain tests cover the accepted combinations, while
// two parameterized suites run tables of autoplay strategies and of bad lines. The bad-line suite
// is instantiated twice, the second time for the menu route. Each table row is named after the
// arguments it passes, so a failing case shows what was typed.
TEST(CommandLineTest, AllOptionsParse) {
    // Mixes both ways of giving a value, "--seed=9" in one argument and "--scene", "4" in two. The
    // bare --autoplay comes last, with nothing after it, and means the full strategy.
    const auto parsed = ParseCommandLine({"--headless", "--scene", "4", "--seed=9", "--frames", "100", "--seconds",
                                          "12.5", "--data-dir", "saves", "--offline", "--screen", "720x1280", "--autoplay"});
    // ASSERT stops here on a refused line, so the checks below do not add failures about options
    // that were never filled in.
    ASSERT_EQ(parsed.error, "");
    const app::CommandLine& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.offline);
    EXPECT_EQ(o.autoplay, AutoPlayStrategy::Full);
    EXPECT_EQ(o.scene, 4);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.frames, 100);
    // 12.5 has an exact binary form, so comparing with == is sound.
    EXPECT_EQ(o.seconds, 12.5);
    EXPECT_EQ(o.dataDir, "saves");
    EXPECT_EQ(o.screenWidth, 720);
    EXPECT_EQ(o.screenHeight, 1280);
}

TEST(CommandLineTest, LevelChoosesTheCampaignLevel) {
    EXPECT_FALSE(ParseCommandLine({"--scene", "2"}).options.level) << "no choice: the holder's own level 1";
    // The parser checks just the lower bound of a level; 21 passes through unchanged.
    EXPECT_EQ(ParseCommandLine({"--scene", "2", "--level", "21"}).options.level, 21) << "outside the campaign is the game's to refuse";
    // "-1" is taken as the value of --level although it begins with a dash, so the message is
    // about the number and not about an unknown option.
    EXPECT_EQ(ParseCommandLine({"--level", "-1"}).error, "option --level needs a level number of 0 or more, got '-1'");
}

TEST(CommandLineTest, WindowOptionsParse) {
    const auto parsed = ParseCommandLine({"--fullscreen", "--screenshot", "shot.png", "--print-screen-points"});
    ASSERT_EQ(parsed.error, "");
    // These options need the window, so none of them may switch headless on.
    EXPECT_FALSE(parsed.options.headless);
    EXPECT_TRUE(parsed.options.fullscreen);
    EXPECT_TRUE(parsed.options.printScreenPoints);
    EXPECT_EQ(parsed.options.screenshot, "shot.png");
}

// A replay may still stop early, run headless or in the window, and take a screenshot.
TEST(CommandLineTest, ReplayKeepsTheRunsOwnOptions) {
    const auto parsed = ParseCommandLine({"--replay", "bug.rec", "--frames", "90", "--screenshot", "at90.png"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.replay, "bug.rec");
    EXPECT_EQ(parsed.options.frames, 90);
    // Scene and seed go with --record, since they define the session being recorded. With --replay
    // the bad-line table expects them to be refused, because the recording already holds them.
    EXPECT_EQ(ParseCommandLine({"--record", "bug.rec", "--scene", "4", "--seed", "2"}).options.record, "bug.rec");
}

// No strategy at all is a state of its own, kept apart from the "idle" strategy that can be asked
// for by name.
TEST(CommandLineTest, NobodyPlaysWithoutAutoplay) { EXPECT_EQ(ParseCommandLine({"--headless"}).options.autoplay, std::nullopt); }

// One accepted line and the strategy it must choose. End the arguments with --headless, because
// the test also checks that this option was still read.
struct AutoplayCase {
    std::vector<std::string> arguments;
    AutoPlayStrategy strategy;
};

class AutoplayCommandLineTest : public ::testing::TestWithParam<AutoplayCase> {};

// A bare --autoplay must not swallow the argument after it. For "--autoplay", "--headless" the
// strategy is Full and headless is true; had "--headless" been taken as the strategy's name, the
// line would be refused.
TEST_P(AutoplayCommandLineTest, ChoosesTheStrategy) {
    const auto parsed = ParseCommandLine(GetParam().arguments);
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.autoplay, GetParam().strategy);
    EXPECT_TRUE(parsed.options.headless) << "the option after it is read as an option of its own";
}

// The last row gives the option twice: the later one wins, and a bare --autoplay sets Full instead
// of keeping the Basic chosen before it.
INSTANTIATE_TEST_SUITE_P(Cases, AutoplayCommandLineTest,
                         ::testing::Values(AutoplayCase{{"--autoplay", "--headless"}, AutoPlayStrategy::Full},
                                           AutoplayCase{{"--autoplay=full", "--headless"}, AutoPlayStrategy::Full},
                                           AutoplayCase{{"--autoplay=basic", "--headless"}, AutoPlayStrategy::Basic},
                                           AutoplayCase{{"--autoplay=basic", "--autoplay", "--headless"},
                                                        AutoPlayStrategy::Full}),
                         [](const auto& info) {
                             // GoogleTest accepts only unique names of letters, digits and
                             // underscores, so the typed line passes through CaseName.
                             std::string typed;
                             for (const std::string& argument : info.param.arguments) typed += argument + " ";
                             return testsupport::CaseName(typed);
                         });

// A refused line and its whole message. The text is compared in full, so a change of wording in
// the parser has to be made here as well.
struct BadCase {
    std::vector<std::string> arguments;
    const char* error;
};

class BadCommandLineTest : public ::testing::TestWithParam<BadCase> {};

// Checks the error alone; what the options hold after a refused line is left open.
TEST_P(BadCommandLineTest, IsRefusedWithOneLineNamingTheOption) {
    EXPECT_EQ(ParseCommandLine(GetParam().arguments).error, GetParam().error);
}

// The rows go from malformed values to options that exclude each other. "2x" shows that a number
// must fill the whole argument, "0x720" that a width of 0 is below the 1x1 minimum, and "Basic"
// that strategy names are case-sensitive. In "--autoplay", "basic" the second argument is read on
// its own and is unknown, as a strategy needs the "=" form. Conflicts appear in both orders,
// --headless before and after a window option and --replay before and after a session option, so
// the result must not depend on which comes first.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLineTest,
    ::testing::Values(BadCase{{"--no-such-flag"}, "unknown option '--no-such-flag' (see --help)"},
                      BadCase{{"--frames", "abc"}, "option --frames needs a whole number of frames, 0 or more, got 'abc'"},
                      BadCase{{"--frames", "-3"}, "option --frames needs a whole number of frames, 0 or more, got '-3'"},
                      BadCase{{"--seconds", "nan"}, "option --seconds needs a number of seconds, 0 or more, got 'nan'"},
                      BadCase{{"--scene", "2x"}, "option --scene needs a scene build index of 0 or more, got '2x'"},
                      BadCase{{"--seed"}, "option --seed needs a value"},
                      BadCase{{"--screen", "1280"}, "option --screen needs a size WxH from 1x1 to 16384x16384, got '1280'"},
                      BadCase{{"--screen", "0x720"}, "option --screen needs a size WxH from 1x1 to 16384x16384, got '0x720'"},
                      BadCase{{"--headless=yes"}, "option --headless takes no value"},
                      BadCase{{"--autoplay=clever"}, "option --autoplay needs a strategy, full, basic or idle, got 'clever'"},
                      BadCase{{"--autoplay="}, "option --autoplay needs a strategy, full, basic or idle, got ''"},
                      BadCase{{"--autoplay=Basic"}, "option --autoplay needs a strategy, full, basic or idle, got 'Basic'"},
                      BadCase{{"--autoplay", "basic"}, "unknown option 'basic' (see --help)"},
                      BadCase{{"--screenshot"}, "option --screenshot needs a value"},
                      BadCase{{"--screenshot", ""}, "option --screenshot needs a file name, got ''"},
                      BadCase{{"--screenshot", "a.png", "--headless"},
                              "option --screenshot needs the window; it cannot be used with --headless"},
                      BadCase{{"--headless", "--fullscreen"},
                              "option --fullscreen needs the window; it cannot be used with --headless"},
                      BadCase{{"--print-screen-points", "--headless"},
                              "option --print-screen-points needs the window; it cannot be used with --headless"},
                      BadCase{{"--record", ""}, "option --record needs a file name, got ''"},
                      BadCase{{"--replay"}, "option --replay needs a value"},
                      BadCase{{"--replay", "a.rec", "--seed", "3"},
                              "option --seed cannot be used with --replay: the recording says what the session was"},
                      BadCase{{"--scene", "5", "--replay", "a.rec"},
                              "option --scene cannot be used with --replay: the recording says what the session was"},
                      BadCase{{"--replay", "a.rec", "--autoplay"},
                              "option --autoplay cannot be used with --replay: the recording says what the session was"},
                      BadCase{{"--replay", "a.rec", "--record", "b.rec"},
                              "option --record cannot be used with --replay: the recording is already the file to keep"},
                      BadCase{{"--replay-any-build", "--headless"},
                              "option --replay-any-build needs --replay: it only says which recordings to play"},
                      BadCase{{"--replay", "a.rec", "--data-dir", "saves"},
                              "option --data-dir cannot be used with --replay: the recording carries the progress it "
                              "was played with"}),
    [](const auto& info) {
        std::string typed;
        // An empty argument is spelled "nothing"; otherwise the rows for --screenshot with an
        // empty value and with no value would differ by a space alone.
        for (const std::string& argument : info.param.arguments) typed += (argument.empty() ? "nothing" : argument) + " ";
        return testsupport::CaseName(typed);
    });

// The nickname has ten characters but eleven bytes, as ë takes two in UTF-8, and must come back
// unchanged. No --scene is given, so this also shows that the route works with the default scene.
TEST(CommandLineTest, MenuRouteChoosesTheOnlineWay) {
    const auto parsed = ParseCommandLine({"--autoplay", "--menu-route", "online", "--nickname", "Zoë_Runner"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.menuRoute, MenuRoute::Online);
    EXPECT_EQ(parsed.options.nickname, "Zoë_Runner");
    EXPECT_EQ(ParseCommandLine({"--autoplay"}).options.menuRoute, MenuRoute::Campaign) << "the campaign stays the default";
}

// A second table for the same suite; its own prefix, MenuRoute, keeps its test names apart from
// those under Cases. The rows follow a chain of needs: a nickname needs the online route, a route
// needs --autoplay, and the run must start in the main menu, so scene 4 is refused. The two names
// lie just outside the limits: "Abcd" has 4 characters, one too few, and "Seventeen_Letters" has
// 17, one too many.
INSTANTIATE_TEST_SUITE_P(
    MenuRoute, BadCommandLineTest,
    ::testing::Values(BadCase{{"--autoplay", "--menu-route", "sideways"},
                              "option --menu-route needs a route, campaign or online, got 'sideways'"},
                      BadCase{{"--menu-route", "online"}, "option --menu-route needs --autoplay"},
                      BadCase{{"--autoplay", "--scene", "4", "--menu-route", "online"},
                              "option --menu-route needs the main menu (--scene 1)"},
                      BadCase{{"--autoplay", "--nickname", "Runner"}, "option --nickname needs --menu-route online"},
                      BadCase{{"--autoplay", "--menu-route", "online", "--nickname", "Abcd"},
                              "option --nickname needs a name of 5 to 16 characters, got 'Abcd'"},
                      BadCase{{"--autoplay", "--menu-route", "online", "--nickname", "Seventeen_Letters"},
                              "option --nickname needs a name of 5 to 16 characters, got 'Seventeen_Letters'"}),
    [](const auto& info) {
        std::string typed;
        for (const std::string& argument : info.param.arguments) typed += argument + " ";
        return testsupport::CaseName(typed);
    });

}  // namespace
