// The built-in player's strategies by name.
#include "game/autoplay/AutoPlayStrategy.h"

// Turns a strategy into its lower-case name and back; the two functions must agree on the
// spelling.
std::string StrategyName(AutoPlayStrategy strategy) {
    switch (strategy) {
        case AutoPlayStrategy::Basic: return "basic";
        case AutoPlayStrategy::Idle: return "idle";
        case AutoPlayStrategy::Full: break;
    }
    return "full";
}

// The match is exact and case-sensitive, so "Full" or an empty name gives nullopt.
std::optional<AutoPlayStrategy> StrategyNamed(std::string_view name) {
    if (name == "full") return AutoPlayStrategy::Full;
    if (name == "basic") return AutoPlayStrategy::Basic;
    if (name == "idle") return AutoPlayStrategy::Idle;
    return std::nullopt;
}
