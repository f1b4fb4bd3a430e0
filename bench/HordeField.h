// The heaviest field the game is built for, shared by the horde benchmarks: 2,000 live zombies
// walking a 200 x 200 road network towards the Core while 50 turrets of every type at their last
// stage fire at them.
#pragma once

#include "content/map/RoadMapData.h"

namespace bench {

inline constexpr int kHordeZombies = 2000;
inline constexpr int kHordeTurrets = 50;

// Five roads each way through the Core at the centre; zombies come in from the twenty road ends.
content::RoadMapData HordeMap();
// Builds the whole field into the running engine: the map, the notifications and damage numbers,
// the turrets and `zombies` zombies queued along every road from its end inwards, one a metre;
// past 100 a road they stand side by side in two or more lanes.
void PlaceHordeField(const content::RoadMapData& map, int zombies = kHordeZombies);

}  // namespace bench
