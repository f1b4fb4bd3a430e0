// Which way the built-in player goes from the main menu: `campaign` plays the campaign through to
// its closing screen; `online` signs in, chooses a nickname, plays survival map 1 past round 20 and
// ends on a look at the leaderboard and the achievements.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class MenuRoute { Campaign, Online };

// "campaign" or "online".
std::string RouteName(MenuRoute route);
// The route of that name, or none for a name it does not know.
std::optional<MenuRoute> RouteNamed(std::string_view name);
