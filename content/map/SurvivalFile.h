// A survival map as the designer writes it (content/data/survival_map_NN.json): the map, the
// session's money, turret slots, Core health and pause between rounds, its description, the one
// wave record its rounds grow from, and optionally where the camera looks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/map/CameraPlan.h"
#include "content/map/RoadMapData.h"
#include "game/session/Wave.h"

namespace content {

struct SurvivalFile {
    RoadMapData map;
    int startMoney = 0;
    int turretLimit = 0;
    float coreHealth = 0.0f;
    float timeBetweenWaves = 0.0f;
    std::string levelInfo;
    Wave wave;
    std::optional<CameraPlan> camera;  // none: the camera frames the whole ground
};

// Reads a survival map; a malformed one logs an error naming `sourceName` and gives nothing.
std::optional<SurvivalFile> ParseSurvivalFile(std::string_view text, std::string_view sourceName);

}  // namespace content
