// Reading campaign levels.
#include "content/map/LevelFile.h"

#include <cstdio>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "content/session/WaveData.h"
#include "engine/core/Log.h"

namespace content {
namespace {

using nlohmann::json;

// Turns the text of a level file into a LevelFile, or into nothing with a logged error. ReadLevel
// gathers the plain fields, hands the map, camera and waves to their own readers, and then checks
// the values against each other. Problems are reported by throwing, and ParseLevelFile is the one
// place that catches, so a new check just has to throw a std::exception.
void CheckIntroNeeds(const LevelFile& level) {
    // The intro flight marks a zombie way in at every tour point.
    const std::size_t markers = level.map.enemyNodes.empty() ? level.map.spawnPoints.size() : level.map.enemyNodes.size();
    if (level.camera.tour.empty()) throw std::invalid_argument("the camera tour needs at least one point");
    // Three tour points with no enemy nodes and two spawn points are refused, as the third point
    // would have no marker.
    if (markers < level.camera.tour.size()) throw std::invalid_argument("the camera tour has more points than enemy nodes");
}

LevelFile ReadLevel(const json& document, std::string_view sourceName) {
    LevelFile level;
    level.levelId = document.at("levelId").get<int>();
    level.levelName = document.at("levelName").get<std::string>();
    // Falls back to the level name, which must therefore be read before this.
    level.levelInfo = document.value("levelInfo", level.levelName);
    level.startMoney = document.at("startMoney").get<int>();
    level.turretLimit = document.at("turretLimit").get<int>();
    // The current value is passed as the default, so a file without the key keeps what the struct
    // declares, here 100.
    level.coreHealth = document.value("coreHealth", level.coreHealth);
    level.timeBetweenWaves = document.value("timeBetweenWaves", level.timeBetweenWaves);
    level.tutorial = document.value("tutorial", false);
    level.map = ReadRoadMap(document.at("map"), sourceName);
    level.camera = ReadCameraPlan(document.at("camera"));
    level.waves = ReadWaves(document.at("waves"));
    if (level.waves.empty()) throw std::invalid_argument("a level needs at least one wave");
    if (level.startMoney < 0 || level.turretLimit < 0) throw std::invalid_argument("money and turret slots cannot be negative");
    // Written as a negation so that NaN, which fails every comparison, would be refused too.
    if (!(level.coreHealth > 0.0f)) throw std::invalid_argument("coreHealth must be positive");
    if (!(level.timeBetweenWaves >= 0.0f)) throw std::invalid_argument("timeBetweenWaves cannot be negative");
    // Needs both the map and the camera, so it runs after they are read.
    CheckIntroNeeds(level);
    return level;
}

}  // namespace

std::optional<LevelFile> ParseLevelFile(std::string_view text, std::string_view sourceName) {
    try {
        // Broken JSON throws from parse and ends in the same handler as a missing key or a bad
        // value.
        return ReadLevel(json::parse(text), sourceName);
    } catch (const std::exception& error) {
        engine::Log::Error("Level '" + std::string(sourceName) + "' cannot be read: " + error.what());
        return std::nullopt;
    }
}

std::string LevelFileName(int id) {
    char name[32];
    // Pads to at least two digits: 6 gives level_06.json and 12 gives level_12.json.
    std::snprintf(name, sizeof name, "level_%02d.json", id);
    return name;
}

}  // namespace content
