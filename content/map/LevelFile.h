// A campaign level as the designer writes it (content/data/level_NN.json): its number and name,
// the money, turret slots and Core health it starts with, its map with the intro's markers, where
// the camera looks, and its waves. docs/levels.md describes the format.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/map/CameraPlan.h"
#include "content/map/RoadMapData.h"
#include "game/session/Wave.h"

namespace content {

struct LevelFile {
    int levelId = 1;
    std::string levelName;
    std::string levelInfo;
    int startMoney = 0;
    int turretLimit = 0;
    float coreHealth = 100.0f;
    float timeBetweenWaves = 5.0f;
    bool tutorial = false;
    RoadMapData map;
    CameraPlan camera;
    std::vector<Wave> waves;
};

// Reads a level; a malformed one logs an error naming `sourceName` and gives nothing.
std::optional<LevelFile> ParseLevelFile(std::string_view text, std::string_view sourceName);

// The name of level `id`'s built-in file: "level_06.json".
std::string LevelFileName(int id);

}  // namespace content
