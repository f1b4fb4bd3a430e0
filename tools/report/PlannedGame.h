// One game the level report plays: a campaign level or a survival map, a player and a seed, and
// the command line that plays it headless.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace report {

enum class GameMode { Campaign, Survival };

// Who plays: the built-in player with all its tactics, the one that only builds machine guns, or
// the one that only starts the waves and builds nothing.
enum class Player { Full, Basic, Idle };

struct PlannedGame {
    GameMode mode = GameMode::Campaign;
    int number = 1;  // the campaign level [Limits: >= 1], or the survival map [Limits: 1..3]
    Player player = Player::Full;
    std::uint64_t seed = 1;
};

// Game-second caps after which a run stops by itself; the game then reports it as "running".
struct RunCaps {
    double campaignSeconds = 3600.0;
    double survivalSeconds = 7200.0;
};

// "full", "basic", "idle".
const char* PlayerName(Player player);
// "level 3" or "map 2".
std::string PlaceLabel(GameMode mode, int number);
// "level 3, full, seed 2".
std::string RunLabel(const PlannedGame& planned);
// Survival map 1 is scene 4, map 2 scene 5, map 3 scene 6; every campaign level is scene 2.
int SceneOf(const PlannedGame& planned);

// The game's arguments (without the program itself) that play the run headless with its own
// data folder.
std::vector<std::string> GameArguments(const PlannedGame& planned, const RunCaps& caps, const std::string& dataDir);

// Campaign before survival, then by level or map, player (full, basic, idle) and seed.
bool TableOrder(const PlannedGame& a, const PlannedGame& b);

}  // namespace report
