// Reading survival maps.
#include "content/map/SurvivalFile.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "content/session/WaveData.h"
#include "engine/core/Log.h"

namespace content {
namespace {

using nlohmann::json;

// Turns the JSON text of a survival map into a checked SurvivalFile. ParseSurvivalFile parses the
// text and passes the document here, where the map is read first, then the session values, the
// wave and the optional camera, and last the ranges are checked. Missing keys and wrong types
// throw, as do the range checks, and ParseSurvivalFile turns them into one logged error and an
// empty result.
SurvivalFile ReadSurvival(const json& document, std::string_view sourceName) {
    SurvivalFile file;
    file.map = ReadRoadMap(document, sourceName);
    const json& session = document.at("session");
    file.startMoney = session.at("startMoney").get<int>();
    file.turretLimit = session.at("turretLimit").get<int>();
    file.coreHealth = session.at("coreHealth").get<float>();
    file.timeBetweenWaves = session.at("timeBetweenWaves").get<float>();
    file.levelInfo = session.at("levelInfo").get<std::string>();
    file.wave = ReadWave(document.at("wave"));
    if (document.contains("camera")) file.camera = ReadCameraPlan(document.at("camera"));
    if (file.startMoney < 0 || file.turretLimit < 0) throw std::invalid_argument("money and turret slots cannot be negative");
    // Written as a negated comparison so that NaN is refused too; zero is refused here but allowed
    // for the pause below.
    if (!(file.coreHealth > 0.0f)) throw std::invalid_argument("coreHealth must be positive");
    if (!(file.timeBetweenWaves >= 0.0f)) throw std::invalid_argument("timeBetweenWaves cannot be negative");
    return file;
}

}  // namespace

std::optional<SurvivalFile> ParseSurvivalFile(std::string_view text, std::string_view sourceName) {
    try {
        return ReadSurvival(json::parse(text), sourceName);
    } catch (const std::exception& error) {
        engine::Log::Error("Map '" + std::string(sourceName) + "' cannot be read: " + error.what());
        return std::nullopt;
    }
}

}  // namespace content
