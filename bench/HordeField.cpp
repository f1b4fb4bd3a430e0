// The horde field's layout: roads, spawn points, build nodes, turrets and zombies.
#include "bench/HordeField.h"

#include <algorithm>
#include <cmath>

#include "content/combat/TurretTemplates.h"
#include "content/combat/ZombieTemplates.h"
#include "content/hud/HudContent.h"
#include "content/map/MapBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "game/combat/Enemy.h"
#include "game/combat/Turret.h"

namespace bench {
namespace {

using engine::Vector3;

// Builds the benchmark field in two steps: HordeMap works out roads, spawn points and build nodes
// as plain data, and PlaceHordeField turns that data into objects in the running engine. The order
// in which HordeMap lists its points matters, because turrets and zombies are dealt onto them by
// index. A different map works too if it has at least kHordeTurrets build nodes and one spawn
// point.
constexpr float kHalfMap = 100.0f;
constexpr float kRoadStep = 40.0f;

constexpr int kZombiesPerLane = 100;  // one a metre from the road's end to the Core
constexpr float kLaneGap = 1.5f;      // metres between lanes across a road

// Zombies queued along every road from its end inwards, tough enough to stay on the field.
void PlaceHorde(const content::RoadMapData& map, int zombies) {
    const auto& ends = map.spawnPoints;
    const int perRow = static_cast<int>(ends.size());
    // Rounds up, so a partly filled lane still counts: over twenty ends, 2,000 zombies give 3999 /
    // 2000 = 1 lane and 2,001 give 2. An empty spawn list would divide by zero here.
    const int lanes = std::max(1, (zombies + perRow * kZombiesPerLane - 1) / (perRow * kZombiesPerLane));
    for (int i = 0; i < zombies; ++i) {
        const Vector3 end = ends[static_cast<std::size_t>(i % perRow)];
        const int row = i / perRow;
        const float back = 1.0f * static_cast<float>(row / lanes);
        // Centres the lanes on the road: one lane gives 0, two give -0.75 and +0.75.
        const float across = kLaneGap * (static_cast<float>(row % lanes) - 0.5f * static_cast<float>(lanes - 1));
        const bool northOrSouth = std::fabs(end.z) >= kHalfMap;
        // Taking the sign from the end and negating it points `back` at the middle of the map:
        // from z = -100, a `back` of 30 lands at z = -70.
        const Vector3 inwards = northOrSouth ? Vector3(across, 0, -std::copysign(back, end.z))
                                             : Vector3(-std::copysign(back, end.x), 0, across);
        // With twenty ends, every tenth zombie falls on end 0 or end 10, so those two queues are
        // all big zombies and the other eighteen all normal.
        engine::GameObject* zombie = engine::Instantiate(i % 10 == 0 ? content::BigZombie() : content::NormalZombie(),
                                                         end + inwards, engine::kIdentityRotation);
        zombie->GetComponent<Enemy>()->MaxHealth = 1e6f;
    }
}

// Deals the five turret types out in turn, ten of each for 50 turrets. Node i is read without a
// bounds check, so the map must list at least kHordeTurrets nodes.
void PlaceTurrets(const content::RoadMapData& map) {
    for (int i = 0; i < kHordeTurrets; ++i) {
        const auto type = static_cast<Turret::TurretType>(i % 5);
        engine::Instantiate(content::TurretTemplate(type, 2), map.buildNodes[static_cast<std::size_t>(i)],
                            engine::kIdentityRotation);
    }
}

}  // namespace

content::RoadMapData HordeMap() {
    content::RoadMapData map;
    map.name = "HordeField";
    map.groundSize = {2.0f * kHalfMap + 20.0f, 2.0f * kHalfMap + 20.0f};
    // Gives lines at -80, -40, 0, 40 and 80; the extra 0.1 keeps rounding in the float sum from
    // dropping the last one.
    for (float line = -80.0f; line <= 80.1f; line += kRoadStep) {
        map.roads.push_back({{line, 0, -kHalfMap}, {line, 0, kHalfMap}});
        map.roads.push_back({{-kHalfMap, 0, line}, {kHalfMap, 0, line}});
        for (float end : {-kHalfMap, kHalfMap}) {
            map.spawnPoints.push_back({line, 0, end});
            map.spawnPoints.push_back({end, 0, line});
        }
        // Two build nodes beside each crossing on this line: 50 in all.
        for (float other = -80.0f; other <= 80.1f; other += kRoadStep) {
            map.buildNodes.push_back({line + 4.0f, 0, other + 4.0f});
            map.buildNodes.push_back({line - 4.0f, 0, other - 4.0f});
        }
    }
    map.core = {0.0f, 0.0f, 0.0f};
    return map;
}

void PlaceHordeField(const content::RoadMapData& map, int zombies) {
    content::PlaceNotifications();
    content::PlaceDamagePopUps();
    content::PlaceRoadMap(map, 1e9f);
    PlaceTurrets(map);
    PlaceHorde(map, zombies);
}

}  // namespace bench
