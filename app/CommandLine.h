// The game executable's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/autoplay/AutoPlayStrategy.h"
#include "game/autoplay/MenuRoute.h"

namespace app {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool offline = false;
    bool fullscreen = false;
    bool printScreenPoints = false;
    int scene = 1;
    std::optional<int> level;  // the campaign level the level selection holder carries
    std::optional<std::uint64_t> seed;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::optional<std::string> dataDir;
    std::optional<std::string> screenshot;
    // The built-in player plays the session with this strategy; none: the person plays.
    std::optional<AutoPlayStrategy> autoplay;
    // The way the built-in player goes from the main menu, and the nickname its online route types.
    MenuRoute menuRoute = MenuRoute::Campaign;
    std::optional<std::string> nickname;
    int screenWidth = 1280;  // the window, or the headless surface, in pixels
    int screenHeight = 720;
    // Recording the session to a file, or playing one back (see docs/replays.md).
    std::optional<std::string> record;
    std::optional<std::string> replay;
    // With --replay: play a recording of another build of this version anyway.
    bool replayAnyBuild = false;
    std::set<std::string> given;  // the options on the command line, by name
};

struct ParseResult {
    CommandLine options;
    std::string error;  // one line naming the option at fault; empty when parsing succeeded
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();

}  // namespace app
