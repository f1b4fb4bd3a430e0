// The built-in player's routes by name.
#include "game/autoplay/MenuRoute.h"

// Maps routes to names and back by exact, case-sensitive match, so a spelling changed here must
// change in both functions.
std::string RouteName(MenuRoute route) { return route == MenuRoute::Online ? "online" : "campaign"; }

std::optional<MenuRoute> RouteNamed(std::string_view name) {
    if (name == "campaign") return MenuRoute::Campaign;
    if (name == "online") return MenuRoute::Online;
    return std::nullopt;
}
