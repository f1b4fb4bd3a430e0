// Waves as the designer writes them in a level or survival file:
//   {"zombies": ["NormalZombie"], "count": 6, "bigZombies": ["BigZombie"], "bigCount": 1,
//    "rate": 1.0, "speed": [0.5, 2.0]}
// Zombies are named by their templates.
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/session/Wave.h"

namespace content {

// Reads one wave; an unknown zombie name or a bad number throws std::exception saying which.
Wave ReadWave(const nlohmann::json& entry);
std::vector<Wave> ReadWaves(const nlohmann::json& list);

}  // namespace content
