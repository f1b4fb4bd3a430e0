// The built-in player's strategies by name.
#include "game/autoplay/AutoPlayStrategy.h"

std::string StrategyName(AutoPlayStrategy strategy) { return strategy == AutoPlayStrategy::Basic ? "basic" : "full"; }

std::optional<AutoPlayStrategy> StrategyNamed(std::string_view name) {
    if (name == "full") return AutoPlayStrategy::Full;
    if (name == "basic") return AutoPlayStrategy::Basic;
    return std::nullopt;
}
