// How the built-in player plays: `full` mixes every turret type, upgrades, buys turret slots and
// effect levels; `basic` builds and upgrades machine guns only, may buy slots, and never buys an
// effect level; `idle` only starts the waves and builds nothing, the player a level must beat.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class AutoPlayStrategy { Full, Basic, Idle };

// "full", "basic" or "idle".
std::string StrategyName(AutoPlayStrategy strategy);
// The strategy of that name, or none for a name it does not know.
std::optional<AutoPlayStrategy> StrategyNamed(std::string_view name);
