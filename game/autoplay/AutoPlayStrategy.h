// How the built-in player plays: `full` mixes every turret type, upgrades, buys turret slots and
// effect levels; `basic` builds and upgrades machine guns only, may buy slots, and never buys an
// effect level.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class AutoPlayStrategy { Full, Basic };

// "full" or "basic".
std::string StrategyName(AutoPlayStrategy strategy);
// The strategy of that name, or none for a name it does not know.
std::optional<AutoPlayStrategy> StrategyNamed(std::string_view name);
