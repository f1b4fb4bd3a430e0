// What the headless summary line tells about the session of a game scene.
#pragma once

#include <nlohmann/json.hpp>

namespace content {

// Adds game_type, result, wave, core_health, money, enemies_alive, player_level and player_xp
// when the active scene runs a session; adds nothing otherwise.
void AddSessionSummary(nlohmann::json& summary);
// Whether a session has ended (won or lost), so a headless run can stop.
bool SessionEnded();

}  // namespace content
