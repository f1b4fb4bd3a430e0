// The game executable's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool offline = false;
    bool autoplay = false;
    bool fullscreen = false;
    bool printScreenPoints = false;
    int scene = 1;
    std::optional<int> level;  // the campaign level the level selection holder carries
    std::optional<std::uint64_t> seed;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::optional<std::string> dataDir;
    std::optional<std::string> screenshot;
    int screenWidth = 1280;  // the window, or the headless surface, in pixels
    int screenHeight = 720;
};

struct ParseResult {
    CommandLine options;
    std::string error;  // one line naming the option at fault; empty when parsing succeeded
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();

}  // namespace app
