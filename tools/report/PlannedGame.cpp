// The games of the report and how each is started.
#include "tools/report/PlannedGame.h"

#include <sstream>
#include <tuple>

namespace report {
namespace {

// Campaign levels share one scene and are told apart by --level, while survival maps have
// consecutive scenes starting at the second number.
constexpr int kCampaignScene = 2;
constexpr int kFirstSurvivalScene = 4;

// Game seconds as the game's --seconds reads them, without a trailing ".000000".
std::string SecondsText(double seconds) {
    std::ostringstream text;
    // The default precision of 6 digits would write 1234567 as 1.23457e+06. With 15 it stays
    // 1234567, while 3600.0 still comes out as 3600 and 0.5 as 0.5.
    text.precision(15);
    text << seconds;
    return text.str();
}

}  // namespace

// These words also go to the game through --autoplay, and ParsePlayerList accepts the same ones,
// so a renamed player has to change in both places.
const char* PlayerName(Player player) {
    switch (player) {
        case Player::Full: return "full";
        case Player::Basic: return "basic";
        case Player::Idle: return "idle";
    }
    return "?";
}

std::string PlaceLabel(GameMode mode, int number) {
    return (mode == GameMode::Campaign ? "level " : "map ") + std::to_string(number);
}

std::string RunLabel(const PlannedGame& planned) {
    return PlaceLabel(planned.mode, planned.number) + ", " + PlayerName(planned.player) + ", seed " + std::to_string(planned.seed);
}

int SceneOf(const PlannedGame& planned) {
    return planned.mode == GameMode::Campaign ? kCampaignScene : kFirstSurvivalScene + planned.number - 1;
}

std::vector<std::string> GameArguments(const PlannedGame& planned, const RunCaps& caps, const std::string& dataDir) {
    const bool campaign = planned.mode == GameMode::Campaign;
    // Each option and its value are separate elements, so a data folder with spaces in its path
    // remains one argument.
    std::vector<std::string> arguments{"--headless",
                                       "--seed",
                                       std::to_string(planned.seed),
                                       "--data-dir",
                                       dataDir,
                                       "--seconds",
                                       SecondsText(campaign ? caps.campaignSeconds : caps.survivalSeconds),
                                       "--scene",
                                       std::to_string(SceneOf(planned))};
    // A survival map is already named by its scene, so only a campaign game needs its number
    // passed as well.
    if (campaign) {
        arguments.push_back("--level");
        arguments.push_back(std::to_string(planned.number));
    }
    arguments.push_back(std::string("--autoplay=") + PlayerName(planned.player));
    return arguments;
}

bool TableOrder(const PlannedGame& a, const PlannedGame& b) {
    // The tuples compare field by field, and enums compare by their declared order. Reordering
    // GameMode or Player would therefore reorder the table.
    return std::tie(a.mode, a.number, a.player, a.seed) < std::tie(b.mode, b.number, b.player, b.seed);
}

}  // namespace report
