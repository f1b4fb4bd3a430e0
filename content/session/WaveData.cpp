// Reading waves.
#include "content/session/WaveData.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "content/combat/ZombieTemplates.h"

namespace content {
namespace {

using nlohmann::json;

// Turns the designer's JSON into waves and refuses a bad entry with an exception. ReadWaves hands
// each entry to ReadWave, which resolves zombie names to template pointers through ReadZombies,
// fills in the numbers and then checks them together. One bad entry therefore fails the whole
// list. A missing zombie key gives an empty list at first, and the checks on the counts decide
// whether that is allowed.
std::vector<const engine::Template*> ReadZombies(const json& entry, const char* key) {
    std::vector<const engine::Template*> zombies;
    if (!entry.contains(key)) return zombies;
    for (const json& name : entry.at(key)) {
        const engine::Template* zombie = ZombieTemplateNamed(name.get<std::string>());
        if (!zombie) throw std::invalid_argument("no zombie is called '" + name.get<std::string>() + "'");
        zombies.push_back(zombie);
    }
    return zombies;
}

}  // namespace

Wave ReadWave(const json& entry) {
    Wave wave;
    wave.enemy = ReadZombies(entry, "zombies");
    wave.count = entry.value("count", 0);
    wave.BigEnemy = ReadZombies(entry, "bigZombies");
    wave.bigCount = entry.value("bigCount", 0);
    wave.rate = entry.value("rate", wave.rate);
    // Without this key the wave keeps its own default speeds. With it both ends are required:
    // [0.5] throws at the second lookup.
    if (entry.contains("speed")) {
        wave.EnemySpeedMin = entry.at("speed").at(0).get<float>();
        wave.EnemySpeedMax = entry.at("speed").at(1).get<float>();
    }
    if (wave.count < 0 || wave.bigCount < 0) throw std::invalid_argument("a wave's counts cannot be negative");
    if (wave.count + wave.bigCount == 0) throw std::invalid_argument("a wave needs at least one zombie");
    // The negated comparison refuses NaN along with zero and negative rates.
    if (!(wave.rate > 0.0f)) throw std::invalid_argument("a wave's rate must be positive");
    // Only a group with a count needs names: count 0 with bigCount 1 passes with bigZombies alone.
    if (wave.count > 0 && wave.enemy.empty()) throw std::invalid_argument("a wave with a count needs its zombies");
    if (wave.bigCount > 0 && wave.BigEnemy.empty()) throw std::invalid_argument("a wave with a bigCount needs its bigZombies");
    return wave;
}

std::vector<Wave> ReadWaves(const json& list) {
    std::vector<Wave> waves;
    for (const json& entry : list) waves.push_back(ReadWave(entry));
    return waves;
}

}  // namespace content
