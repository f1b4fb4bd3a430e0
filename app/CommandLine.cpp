// Parsing of the command line: every option is checked, and a wrong one is named.
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "game/autoplay/OnlineRoute.h"

namespace app {
namespace {

// Turns the argument list into a CommandLine in one pass from left to right, stopping at the first
// bad argument, and then checks how the options combine. Switches set a bool through a pointer;
// valued options go through a table of small functions that store the value and return an empty
// string, or return what was needed instead. The combination checks wait until the loop is over,
// so the order in which options are typed does not affect them. On an error the options read so
// far stay in the result, so a caller must look at the error first.
template <class Number>
bool ParseWhole(const std::string& text, Number& out) {
    // The empty test comes first because front() may not be called on an empty string.
    if (text.empty() || text.front() == '+') return false;
    const char* end = text.data() + text.size();
    // from_chars skips no leading spaces and ignores the locale. It stops at the first character
    // that does not fit, so "30s" reads 30 but leaves ptr short of end and is refused. A number
    // too large for the type comes back as an error in ec.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "WxH" with both sides whole numbers from 1 to 16384.
bool ParseScreenSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "800x600" gives 800 and 600, while "800x600x2" leaves "600x2" for the
    // height, which is not a whole number.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    // Both sides are written straight to the caller's variables before the range is checked, so a
    // refused size can leave them changed.
    if (!ParseWhole(text.substr(0, x), width) || !ParseWhole(text.substr(x + 1), height)) return false;
    return width >= 1 && height >= 1 && width <= 16384 && height <= 16384;
}

bool ParseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars also reads "inf" and "nan" as doubles; isfinite keeps them out, since neither
    // could serve as a time limit.
    return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0.0;
}

// "--autoplay" alone is the full player; "--autoplay=NAME" names the strategy. Its value is only
// ever given with "=", so the option stays a switch for the arguments that follow it.
std::string ParseAutoplay(const std::optional<std::string>& value, CommandLine& o) {
    // No value and an empty one differ: "--autoplay=" does not get the default but goes to
    // StrategyNamed as an empty string.
    if (!value) {
        o.autoplay = AutoPlayStrategy::Full;
        return "";
    }
    o.autoplay = StrategyNamed(*value);
    if (o.autoplay) return "";
    return "option --autoplay needs a strategy, full, basic or idle, got '" + *value + "'";
}

// The online route is a way through the main menu for the built-in player: it needs both.
std::string MenuRouteProblem(const CommandLine& o) {
    // Naming the campaign route is the same as leaving the option out, so it passes without
    // --autoplay. Scene 1 is the default, so "--autoplay --menu-route online" is enough on its
    // own.
    const bool online = o.menuRoute == MenuRoute::Online;
    if (online && !o.autoplay) return "option --menu-route needs --autoplay";
    if (online && o.scene != 1) return "option --menu-route needs the main menu (--scene 1)";
    if (o.nickname && !online) return "option --nickname needs --menu-route online";
    return "";
}

// Options that need the window are refused in a run without one.
std::string WindowOnlyProblem(const CommandLine& o) {
    if (!o.headless) return "";
    if (o.screenshot) return "option --screenshot needs the window; it cannot be used with --headless";
    if (o.fullscreen) return "option --fullscreen needs the window; it cannot be used with --headless";
    if (o.printScreenPoints) return "option --print-screen-points needs the window; it cannot be used with --headless";
    return "";
}

// A replay takes the session's settings from its recording; an option that would set them too is
// refused, as is recording a replay (copy the file instead).
std::string ReplayProblem(const CommandLine& o) {
    if (!o.replay)
        return o.replayAnyBuild ? "option --replay-any-build needs --replay: it only says which recordings to play" : "";
    // Looks at the names given, not at the values, because "--scene 1" leaves the same value as no
    // option at all. An online route or a nickname needs no entry here: MenuRouteProblem, which
    // runs earlier, lets them through only with --autoplay. --frames and --seconds stay allowed,
    // as they may end a replay early.
    for (const char* option : {"--scene", "--level", "--seed", "--screen", "--autoplay", "--record", "--data-dir"}) {
        if (o.given.contains(option))
            return std::string("option ") + option + " cannot be used with --replay: the recording " +
                   (std::string_view(option) == "--record"     ? "is already the file to keep"
                    : std::string_view(option) == "--data-dir" ? "carries the progress it was played with"
                                                               : "says what the session was");
    }
    return "";
}

}  // namespace

// The defaults in this text are typed by hand. The scene and screen size come from CommandLine's
// initial values and the 60 seconds from GameApp.cpp, so a change there has to be repeated here.
std::string UsageText() {
    return "usage: core-defense [options]\n"
           "  --help            show this help and exit\n"
           "  --version         print the version and exit\n"
           "  --headless        run without a window or sound, 1/30 s per frame, as fast as possible\n"
           "  --fullscreen      fill the screen with the window\n"
           "  --scene N         build index of the first scene (default 1, the main menu)\n"
           "  --level N         the campaign level that scene 2 plays (default 1)\n"
           "  --seed S          seed of the game's random source (default: a fresh one, printed in the summary)\n"
           "  --frames N        stop after N frames\n"
           "  --seconds T       stop after T seconds of game time (headless default: 60; the window runs\n"
           "                    until it is closed)\n"
           "  --data-dir DIR    the player's data folder (default: $CORE_DEFENSE_DATA_DIR, else\n"
           "                    $XDG_DATA_HOME/core-defense, else ~/.local/share/core-defense)\n"
           "  --screen WxH      size of the window, or of the headless surface, in pixels (default 1280x720)\n"
           "  --screenshot FILE write the window's last frame to FILE as a PNG (not with --headless)\n"
           "  --print-screen-points  print where the build nodes and the shown buttons are in the window\n"
           "                    (pixels from its top left) at the start and whenever the buttons change\n"
           "  --offline         treat the network as unreachable\n"
           "  --record FILE     record the session to FILE: its seed, settings, frame times and every\n"
           "                    input event, so --replay plays it again exactly\n"
           "  --replay FILE     play a recorded session back, headless or in the window; it takes the\n"
           "                    scene, level, seed, screen size and progress from the file, stops\n"
           "                    where the recording stopped (or earlier, with --frames or --seconds)\n"
           "                    and tells whether the game stayed on the recorded course\n"
           "  --replay-any-build  with --replay: play a recording made by another build of this version\n"
           "                    anyway (refused otherwise, as that build may play it differently)\n"
           "  --autoplay[=STRATEGY]  the built-in player plays the session through taps; STRATEGY is\n"
           "                    full (the default: every turret type, upgrades, slots and effect levels)\n"
           "                    basic (machine guns only, upgraded, and turret slots) or idle (starts\n"
           "                    the waves and builds nothing). With --scene 1 (the main menu) it\n"
           "                    plays the campaign through the menus: it spends skill points in the\n"
           "                    arsenal, picks the highest unlocked level, goes on to the next level\n"
           "                    after a victory and retries after a defeat; a headless run then stops\n"
           "                    on the campaign's closing screen (scene 3) or at a limit, not when a\n"
           "                    session ends\n"
           "  --menu-route ROUTE  the way the built-in player goes from the main menu (with --autoplay):\n"
           "                    campaign (the default, above) or online: it signs in, types its nickname\n"
           "                    into the nickname panel, plays survival map 1 past round 20 until a defeat\n"
           "                    writes its best round, then reads the leaderboard and the achievements;\n"
           "                    a headless run then stops\n"
           "  --nickname NAME   the nickname the online route types, 5 to 16 characters (default AutoPlayer)\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    ParseResult result;
    // The tables below hold pointers and references into these options, so they are good only
    // within this call.
    CommandLine& o = result.options;
    const std::map<std::string, bool*> switches{{"--help", &o.help},         {"-h", &o.help},
                                                {"--version", &o.version},   {"--headless", &o.headless},
                                                {"--offline", &o.offline},
                                                {"--fullscreen", &o.fullscreen},
                                                {"--print-screen-points", &o.printScreenPoints},
                                                {"--replay-any-build", &o.replayAnyBuild}};
    // An option naming a file takes any name but the empty one.
    auto fileNameInto = [](std::optional<std::string>& into) {
        // The parameter is itself a reference to a member of the options, so the captured
        // reference stays valid after fileNameInto has returned.
        return [&into](const std::string& v) -> std::string {
            if (v.empty()) return "needs a file name";
            into = v;
            return "";
        };
    };
    // Each valued option checks its text and says what it needs.
    const std::map<std::string, std::function<std::string(const std::string&)>> valued{
        {"--scene",
         [&](const std::string& v) {
             // Only the lower bound is checked here; RunGame refuses an index that is not in the
             // build list once that list is set.
             return ParseWhole(v, o.scene) && o.scene >= 0 ? "" : "needs a scene build index of 0 or more";
         }},
        {"--level",
         [&](const std::string& v) {
             // Parsed into a local first, so the optional is filled only by a valid value and
             // otherwise still says that no level was chosen.
             int level = 0;
             if (!ParseWhole(v, level) || level < 0) return "needs a level number of 0 or more";
             o.level = level;
             return "";
         }},
        {"--seed",
         [&](const std::string& v) {
             // For an unsigned type from_chars takes no minus sign, so "-1" is refused instead of
             // wrapping round to a huge seed.
             std::uint64_t seed = 0;
             if (!ParseWhole(v, seed)) return "needs a whole number of 0 or more";
             o.seed = seed;
             return "";
         }},
        {"--frames",
         [&](const std::string& v) {
             std::int64_t frames = 0;
             if (!ParseWhole(v, frames) || frames < 0) return "needs a whole number of frames, 0 or more";
             o.frames = frames;
             return "";
         }},
        {"--seconds",
         [&](const std::string& v) {
             double seconds = 0;
             if (!ParseSeconds(v, seconds)) return "needs a number of seconds, 0 or more";
             o.seconds = seconds;
             return "";
         }},
        {"--screen",
         [&](const std::string& v) {
             return ParseScreenSize(v, o.screenWidth, o.screenHeight) ? "" : "needs a size WxH from 1x1 to 16384x16384";
         }},
        {"--screenshot", fileNameInto(o.screenshot)},
        {"--menu-route",
         [&](const std::string& v) {
             const std::optional<MenuRoute> route = RouteNamed(v);
             if (!route) return "needs a route, campaign or online";
             o.menuRoute = *route;
             return "";
         }},
        {"--nickname",
         [&](const std::string& v) {
             // The test is NicknameFits; the limits in the message are only words and have to
             // follow it if it changes.
             if (!OnlineRoute::NicknameFits(v)) return "needs a name of 5 to 16 characters";
             o.nickname = v;
             return "";
         }},
        {"--record", fileNameInto(o.record)},
        {"--replay", fileNameInto(o.replay)},
        {"--data-dir",
         [&](const std::string& v) {
             if (v.empty()) return "needs a folder";
             o.dataDir = v;
             return "";
         }},
    };

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> value;
        // Only the first equals sign splits, so "--data-dir=a=b" gives the folder "a=b". An
        // argument with a single dash is not split and is looked up whole. The value is cut out
        // before the name is shortened, because both come from the same string.
        if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Stored without its value, so that ReplayProblem finds "--autoplay" for
        // "--autoplay=basic" too.
        o.given.insert(name);
        // Handled ahead of the tables because its value is optional. In "--autoplay basic" the
        // second word is not taken as the strategy; it comes up next as an argument of its own and
        // is refused as unknown.
        if (name == "--autoplay") {
            result.error = ParseAutoplay(value, o);
            if (!result.error.empty()) return result;
            continue;
        }
        if (auto s = switches.find(name); s != switches.end()) {
            // "--headless=0" is an error, so nobody switches an option on while trying to switch
            // it off.
            if (value) {
                result.error = "option " + name + " takes no value";
                return result;
            }
            *s->second = true;
            continue;
        }
        auto v = valued.find(name);
        if (v == valued.end()) {
            result.error = "unknown option '" + arguments[i] + "' (see --help)";
            return result;
        }
        // A value given with an equals sign, even an empty one, keeps the next argument from being
        // used up.
        if (!value) {
            if (i + 1 >= arguments.size()) {
                result.error = "option " + name + " needs a value";
                return result;
            }
            // The next argument is taken whatever it looks like, and the index moves past it so
            // the loop does not read it as an option. This way "--seconds -1" reaches the range
            // check.
            value = arguments[++i];
        }
        // The handler's text is the middle of the message: "--seed x" ends as "option --seed needs
        // a whole number of 0 or more, got 'x'". If an option is repeated, the last valid value
        // stays.
        if (const std::string problem = v->second(*value); !problem.empty()) {
            result.error = "option " + name + " " + problem + ", got '" + *value + "'";
            return result;
        }
    }
    // Only the first problem found is reported. These checks run even when --help was given, and
    // RunGame looks at the error before it shows the help.
    result.error = WindowOnlyProblem(o);
    if (result.error.empty()) result.error = MenuRouteProblem(o);
    if (result.error.empty()) result.error = ReplayProblem(o);
    return result;
}

}  // namespace app
