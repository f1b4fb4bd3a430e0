// The report's markdown tables: one row per game, and the short form per level or map and player.
#pragma once

#include <string>
#include <vector>

#include "tools/report/RunOutcome.h"

namespace report {

// One row per game, campaign levels first, then survival maps, each by number, player and seed; a
// campaign level's waves read "reached/all" when the game names how many it has, and the last
// column is the wall seconds the game took per second of game time it simulated.
std::string FullTable(std::vector<RunOutcome> outcomes);

// One row per level or map and player: the wins out of the games played (campaign only) and the
// average waves or rounds reached by the games that ended with a summary.
std::string ShortTable(std::vector<RunOutcome> outcomes);

}  // namespace report
